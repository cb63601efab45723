/*
 * Lays out a rest pose from a build's proportions: trunk, head and tail joints are offsets chained
 * outward from the body centre, while the legs hang from height `legLength` down to soles on the
 * ground at y = 0.
 */
#include "content/QuadrupedJoints.h"

#include <cmath>

namespace fw::content {

// The result has unit length, so callers scale it by a bone's length; a negative pitch points up,
// as Dir(-30, 1) gives about (0, 0.5, 0.87).
Vec3 Dir(float pitchDownDeg, float zSign) {
    const float a = pitchDownDeg * kDeg2Rad;
    return {0, -std::sin(a), zSign * std::cos(a)};
}

Joints JointsOf(const QuadrupedBuild& b) {
    Joints j;
    const float lg = b.legLength, len = b.bodyLength, d = b.bodyDepth, w = b.bodyWidth;
    j.body = {0, lg + d * 0.15f, 0};
    j.hips = j.body + Vec3{0, 0, -len / 2};
    j.chest = j.body + Vec3{0, b.hump * 0.5f, len / 2};
    j.neck = j.chest + Vec3{0, d * 0.2f + b.hump * 0.3f, d * 0.2f};
    j.head = j.neck + Dir(-b.neckRaiseDeg, 1) * b.neckLength;
    j.jaw = j.head + Vec3{0, -b.headSize * 0.3f, b.headLength * 0.1f};
    for (int s = 0; s < 2; ++s)
        j.ear[s] = j.head + Vec3{(s == 0 ? -1.0f : 1.0f) * b.headSize * 0.3f, b.headSize * 0.4f,
                                 -b.headLength * 0.12f};
    j.tail1 = j.hips + Vec3{0, d * 0.25f, -w * b.hipScale * 0.55f};
    const Vec3 tailDir = Dir(b.tailDroopDeg, -1);
    j.tail2 = j.tail1 + tailDir * (b.tailLength * 0.5f);
    // The outer half droops 15 degrees more than the inner, bending the tail at `tail2`.
    j.tailTip = j.tail2 + Dir(b.tailDroopDeg + 15, -1) * (b.tailLength * 0.5f);
    for (int leg = 0; leg < 4; ++leg) {
        const float x = (leg % 2 == 0 ? -1.0f : 1.0f) * w * (leg < 2 ? 0.3f : 0.32f * b.hipScale);
        if (leg < 2) {
            j.upper[leg] = {x, lg, len / 2 - 0.02f};
            j.lower[leg] = j.upper[leg] + Vec3{0, -0.42f * lg, -0.05f * lg};
            // The two drops total 0.85 of the leg length, leaving the front ankle 0.15 above
            // ground; the hind drops leave 0.26.
            j.foot[leg] = j.lower[leg] + Vec3{0, -0.43f * lg, 0.015f * lg};
            j.sole[leg] = {x, 0, j.foot[leg].z + 0.05f * lg};
        } else {
            j.upper[leg] = {x, lg, -len / 2};
            j.lower[leg] = j.upper[leg] + Vec3{0, -0.38f * lg, 0.12f * lg};
            j.foot[leg] = j.lower[leg] + Vec3{0, -0.36f * lg, -0.17f * lg};
            j.sole[leg] = {x, 0, j.foot[leg].z + 0.04f * lg};
        }
    }
    return j;
}

}  // namespace fw::content
