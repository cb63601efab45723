// Where a quadruped's joints stand in its rest pose (mesh space), shared by its skeleton and its mesh.
#pragma once

#include "content/Quadruped.h"

namespace fw::content {

// Where the joints stand in the rest pose, in mesh space.
struct Joints {
    Vec3 body, hips, chest, neck, head, jaw, ear[2], tail1, tail2, tailTip;
    Vec3 upper[4], lower[4], foot[4], sole[4];  // front left, front right, hind left, hind right
};

// The rest pose's joints of `build`.
Joints JointsOf(const QuadrupedBuild& build);
// Direction pitched `pitchDownDeg` below the horizontal, toward +z (zSign 1) or -z (-1).
Vec3 Dir(float pitchDownDeg, float zSign);
// A leg's bone: `leg` front left, front right, hind left, hind right; `segment` upper, lower, foot.
inline int LegBone(int leg, int segment) { return kFrontLeftUpper + leg * 3 + segment; }

}  // namespace fw::content
