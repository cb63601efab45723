// Posing a rig: clips sampled into bone-local transforms, blended, turned into bone world matrices and
// the skinning palette. Pure functions over the rig's data, so the Animator component, tests and tools
// pose alike. Mesh space is the space of the rest pose (the owning object's local space).
#pragma once

#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/Skeleton.h"

namespace fw {

// Every bone's transform relative to its parent (scales stay as the rest pose has them).
struct LocalPose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
};

LocalPose RestPose(const Skeleton& skeleton);

// A clip's keys at `time` seconds: looping clips wrap, others hold their end keys. Bones without a track
// keep what `pose` holds.
void SampleClip(const ClipData& clip, float time, LocalPose& pose);

// Accumulates weighted poses into one: Add each with its weight, then Finish fills what is left of a
// total weight of 1 with the rest pose (or normalises when the weights add up to more).
class PoseBlend {
public:
    explicit PoseBlend(const Skeleton& skeleton);
    void Add(const LocalPose& pose, float weight);
    LocalPose Finish() const;

private:
    const Skeleton& skeleton_;
    std::vector<Vec3> position_;
    std::vector<Quat> rotation_;
    float total_ = 0;
};

// Bone world (mesh-space) matrices, parents first.
std::vector<Mat4> WorldMatrices(const Skeleton& skeleton, const LocalPose& pose);
// The skinning palette: world * inverse bind per bone.
std::vector<Mat4> Palette(const Skeleton& skeleton, const std::vector<Mat4>& world);
// A vertex's position under a palette (linear blend skinning, as the renderer does it).
Vec3 SkinnedPosition(const MeshVertex& v, const std::vector<Mat4>& palette);
// The shortest rotation turning direction `from` onto `to`.
Quat FromTo(Vec3 from, Vec3 to);
// Bone rotations and positions in mesh space, ignoring bone scale.
struct BoneFrames {
    std::vector<Quat> rotation;
    std::vector<Vec3> position;
};
BoneFrames BoneWorldFrames(const Skeleton& skeleton, const LocalPose& pose);
// Bends a leg's upper and lower segments so that its foot bone's origin reaches `target` (mesh space) as
// near as their lengths allow, the foot keeping its turn in mesh space. The leg's segments must be of unit
// scale and its bones chained (foot child of lower child of upper).
void ReachWithLeg(const Skeleton& skeleton, const Leg& leg, LocalPose& pose, Vec3 target);
// Fills each bone's inverse bind from its rest pose.
void BindRestPose(Skeleton& skeleton);

}  // namespace fw
