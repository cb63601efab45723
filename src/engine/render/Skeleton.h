// A skeleton and the clips that move it. Bones are listed parents first (a bone's parent has a smaller
// index), so a pose is built in one pass. Units: metres, seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"

namespace fw {

struct Bone {
    std::string name;
    int parent = -1;  // index into Skeleton::bones, -1 for the root
    // Rest pose relative to the parent.
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    // Mesh space to this bone's space in the rest pose (the inverse of its rest world matrix).
    Mat4 inverseBind;
};

struct Skeleton {
    std::vector<Bone> bones;  // at most 64: a bone palette fits one uniform block

    static constexpr int kMaxBones = 64;
    int Find(const std::string& name) const;
};

// One bone's keys over a clip. Keys are sorted by time; between keys positions blend linearly and
// rotations spherically; before the first and after the last the end key holds.
struct BoneKey {
    float time = 0;
    Vec3 position;
    Quat rotation;
};
struct BoneTrack {
    int bone = 0;
    std::vector<BoneKey> keys;
};

// The motion of a clip named as the game's clip player names it ("idle", "walk", ...). A bone with no
// track keeps its rest pose.
struct ClipData {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<BoneTrack> tracks;
};

// A leg that follows the ground: its upper and lower segments bend so that the foot bone, turned as the
// clip turns it, sets its `sole` (a point in the foot bone's space) on the ground. Segments of unit scale.
struct Leg {
    int upper = -1, lower = -1, foot = -1;
    Vec3 sole;
};

// What one species' meshes share: the skeleton and every clip for it.
struct Rig {
    Skeleton skeleton;
    std::vector<ClipData> clips;
    std::vector<Leg> legs;
    // Bones that turn, from the root outward, to look at something (neck, head): each takes a share
    // of the turn. Their forward is +z of the mesh in the rest pose.
    std::vector<int> lookBones;
    const ClipData* Clip(const std::string& name) const;
};

using RigPtr = std::shared_ptr<const Rig>;

}  // namespace fw
