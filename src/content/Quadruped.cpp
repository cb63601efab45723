/*
 * Assembles an animal from its proportions: the bones first, then the clips, then the skinned
 * mesh. Joints are worked out in model space, and QuadrupedSkeleton turns them into offsets from
 * parents before binding the rest pose. The clips and the mesh both read the finished skeleton, so
 * it has to come first.
 */
#include "content/Quadruped.h"

#include <algorithm>
#include <cmath>

#include "content/ContentMath.h"
#include "content/QuadrupedClips.h"
#include "content/QuadrupedJoints.h"
#include "engine/render/RigPose.h"

namespace fw::content {

Rig QuadrupedSkeleton(const QuadrupedBuild& b) {
    const Joints j = JointsOf(b);
    Rig rig;
    auto& bones = rig.skeleton.bones;
    // Sized up front so that `set` can write bones by their enum number.
    bones.resize(kQuadrupedBones);
    auto set = [&](int bone, const char* name, int parent, Vec3 at) {
        Bone& x = bones[static_cast<std::size_t>(bone)];
        x.name = name;
        x.parent = parent;
        x.position = at;  // world for now; made relative below
    };
    set(kBody, "body", -1, j.body);
    set(kHips, "hips", kBody, j.hips);
    set(kChest, "chest", kBody, j.chest);
    set(kNeck, "neck", kChest, j.neck);
    set(kHead, "head", kNeck, j.head);
    set(kJaw, "jaw", kHead, j.jaw);
    set(kEarL, "ear.L", kHead, j.ear[0]);
    set(kEarR, "ear.R", kHead, j.ear[1]);
    set(kTail1, "tail.1", kHips, j.tail1);
    set(kTail2, "tail.2", kTail1, j.tail2);
    const char* legNames[4][3] = {{"front.L.upper", "front.L.lower", "front.L.foot"},
                                  {"front.R.upper", "front.R.lower", "front.R.foot"},
                                  {"hind.L.upper", "hind.L.lower", "hind.L.foot"},
                                  {"hind.R.upper", "hind.R.lower", "hind.R.foot"}};
    for (int leg = 0; leg < 4; ++leg) {
        set(LegBone(leg, 0), legNames[leg][0], leg < 2 ? kChest : kHips, j.upper[leg]);
        set(LegBone(leg, 1), legNames[leg][1], LegBone(leg, 0), j.lower[leg]);
        set(LegBone(leg, 2), legNames[leg][2], LegBone(leg, 1), j.foot[leg]);
        // Both joints are still in model space here, so the difference is the sole's offset from
        // the foot joint. Legs are pushed in the enum's order: front left, front right, hind left,
        // hind right.
        rig.legs.push_back({LegBone(leg, 0), LegBone(leg, 1), LegBone(leg, 2), j.sole[leg] - j.foot[leg]});
    }
    rig.lookBones = {kNeck, kHead};
    // Rest rotations are identities, so a bone's offset from its parent is the difference of their joints.
    for (std::size_t i = bones.size(); i-- > 0;) {
        // With heights body 0.6, chest 0.7 and neck 0.9, going backwards gives neck 0.2 and chest
        // 0.1. Forwards, the chest would already be 0.1 and the neck would wrongly become 0.8.
        // This relies on every parent having a lower number than its children. The root has no
        // parent and keeps its place.
        if (bones[i].parent >= 0)
            bones[i].position -= bones[static_cast<std::size_t>(bones[i].parent)].position;
    }
    // The loop above ran children before parents, each subtracting its parent's still-world position.
    BindRestPose(rig.skeleton);
    return rig;
}

QuadrupedModel BuildQuadruped(const QuadrupedDesign& design) {
    // Stays modifiable until the clips are stored; they are made from this same rig, whose clip
    // list is still empty at that point.
    auto rig = std::make_shared<Rig>(QuadrupedSkeleton(design.build));
    rig->clips = QuadrupedClips(*rig, design);
    auto mesh = std::make_shared<MeshData>(QuadrupedMesh(design.build, design.palette, *rig));
    return {mesh, rig};
}

}  // namespace fw::content
