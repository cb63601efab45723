/*
 * Checks affine matrices against the quaternion and vector operations they should agree with.
 * Results are compared as transformed points, not as matrix entries.
 */
#include "engine/Mat4.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Mat4, TrsAgreesWithQuaternionAndItsInverseUndoesIt) {
    const Quat q = Quat::Euler(20, 130, -35);
    // Scale acts first, then rotation, then translation: p scaled is (0.6, 2, -3), which the
    // expected value below rotates and moves.
    const Mat4 m = Mat4::TRS({1, -2, 3}, q, {2, 0.5f, 3});
    const Vec3 p{0.3f, 4, -1};
    ExpectNear(m.TransformPoint(p), q * Vec3{0.6f, 2, -3} + Vec3{1, -2, 3});
    ExpectNear(m.InverseAffine().TransformPoint(m.TransformPoint(p)), p);
    ExpectNear((m * m.InverseAffine()).TransformPoint(p), p);
}

TEST(Mat4, ProductAppliesTheRightHandSideFirst) {
    const Mat4 move = Mat4::Translation({5, 0, 0});
    const Mat4 turn = Mat4::Rotation(Quat::AngleAxis(90, {0, 1, 0}));
    // The turn takes +x to -z, giving (0, 0, -1), and the move then adds 5 on x. In the other
    // order the point first reaches (6, 0, 0) and turns to (0, 0, -6).
    ExpectNear((move * turn).TransformPoint({1, 0, 0}), {5, 0, -1});
    ExpectNear((turn * move).TransformPoint({1, 0, 0}), {0, 0, -6});
}

}  // namespace
}  // namespace fw
