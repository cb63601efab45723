// A four-legged animal made by code: skeleton, skinned low-poly mesh and its clips, from proportions and
// a palette. Faces +z, stands on y = 0 with its body centred over the origin. Units: metres.
//
// Bones (parents first): body (the root, mid-trunk), hips, chest, neck, head, jaw, ear L/R, tail 1/2,
// then each leg's upper, lower and foot: front left, front right, hind left, hind right.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/Skeleton.h"

namespace fw::content {

enum QuadrupedBone {
    kBody,
    kHips,
    kChest,
    kNeck,
    kHead,
    kJaw,
    kEarL,
    kEarR,
    kTail1,
    kTail2,
    kFrontLeftUpper,
    kFrontLeftLower,
    kFrontLeftFoot,
    kFrontRightUpper,
    kFrontRightLower,
    kFrontRightFoot,
    kHindLeftUpper,
    kHindLeftLower,
    kHindLeftFoot,
    kHindRightUpper,
    kHindRightLower,
    kHindRightFoot,
    kQuadrupedBones
};

struct QuadrupedBuild {
    float legLength = 0.62f;   // ground to the shoulder joint
    float bodyLength = 0.95f;  // hips to shoulders
    float bodyDepth = 0.36f;   // chest, back to belly
    float bodyWidth = 0.28f;
    float hipScale = 0.8f;  // hips against the chest
    float hump = 0;         // extra height over the shoulders (a bear's)
    float neckLength = 0.28f;
    float neckRaiseDeg = 35;  // above the horizontal
    float neckThickness = 0.11f;
    float headLength = 0.3f;  // back of the skull to the end of the snout
    float headSize = 0.17f;   // skull width
    float snout = 0.5f;       // share of the head's length that is snout
    float earSize = 0.12f;
    bool roundEars = false;
    float tailLength = 0.45f;
    float tailThickness = 0.06f;
    float tailDroopDeg = 45;  // below the horizontal
    float legThickness = 0.055f;
    float antlers = 0;  // height, 0 for none
    float tusks = 0;    // length, 0 for none
    // Fur and finish, read from the silhouette.
    float ruff = 0;       // a collar of fur round the neck, its reach in neck thicknesses; 0 for none
    float tailBush = 1;   // girth of the tail's middle against its root
    float muzzle = 1;     // width of the snout against the standard
    float tufts = 0;      // length of the tufts at the cheeks and behind the elbows; 0 for none
    float bristles = 0;   // height of a crest along the back (a boar's); 0 for none
    bool hooves = false;  // hooves rather than paws
};

struct QuadrupedPalette {
    Color coat{0.5f, 0.5f, 0.5f, 1};
    Color belly{0.8f, 0.8f, 0.8f, 1};    // underside, throat
    Color legs{0.4f, 0.4f, 0.4f, 1};     // lower legs and paws
    Color accent{0.3f, 0.3f, 0.3f, 1};   // back, ear tips, tail tip
    Color nose{0.08f, 0.07f, 0.07f, 1};  // nose, eyes, hooves
    Color horn{0.85f, 0.8f, 0.7f, 1};    // antlers, tusks
    Color inner{0.72f, 0.55f, 0.5f, 1};  // inside the ears
    Color face{0.85f, 0.83f, 0.8f, 1};   // the mask: muzzle, cheeks and brows
    Color eye{0.05f, 0.04f, 0.03f, 1};
    float saddle = 0.45f;  // how far the back takes the accent colour, from the shoulders to the hips
    float mask = 0;        // how far the face takes its colour
};

// How it moves; speeds in metres per second on the ground.
struct QuadrupedMotion {
    // The game's wanderers walk fast (2 to 3 m/s): the clips play up to 2.5 times their own rate.
    float walkSpeed = 1.6f;  // at which the walk's stride does not slide
    float runSpeed = 5;
    bool trot = false;  // runs with diagonal pairs rather than a gallop
    // How it attacks: a lunge with snapping jaws, rearing up to swipe, or a head-down charge.
    enum class Attack { Lunge, Rear, Gore };
    Attack attack = Attack::Lunge;
};

struct QuadrupedDesign {
    std::string name;
    QuadrupedBuild build;
    QuadrupedPalette palette;
    QuadrupedMotion motion;
    bool wolf = false;  // the player's wolves have jump, eat and howl
};

struct QuadrupedModel {
    MeshPtr mesh;
    RigPtr rig;
};

// The skeleton in its rest pose (inverse binds filled) and the legs that follow the ground.
Rig QuadrupedSkeleton(const QuadrupedBuild& build);
MeshData QuadrupedMesh(const QuadrupedBuild& build, const QuadrupedPalette& palette, const Rig& rig);
QuadrupedModel BuildQuadruped(const QuadrupedDesign& design);
// `mesh` with snow lying on it: faces turned up (in the rest pose) whiten, from the flattest, those
// within `cover` (0 none, 1 every face turned up at all) of the vertical.
MeshData SnowOnBack(const MeshData& mesh, float cover);

}  // namespace fw::content
