#include "engine/render/InstancedMesh.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// The renderer makes an upright copy's matrix from its three numbers every frame: it must be the very
// matrix the turn and scale make, or props would shift by a rounding and the picture change.
TEST(UprightInstance, ItsMatrixIsExactlyTheTurnAndScaleOfItsPlacement) {
    const Vec3 at{12.5f, -0.3f, -87.25f};
    for (float yaw : {0.0f, 37.5f, -120.0f, 180.0f, 271.3f, 359.9f, -0.001f})
        for (float scale : {0.8f, 1.0f, 1.37f}) {
            const Mat4 want = Mat4::TRS(at, Quat::AngleAxis(yaw, {0, 1, 0}), {scale, scale, scale});
            const Mat4 got = UprightInstance::Of(at, yaw, scale).Matrix();
            for (std::size_t k = 0; k < 16; ++k)
                ASSERT_EQ(got.m[k], want.m[k]) << "yaw " << yaw << " scale " << scale << " element " << k;
        }
}

}  // namespace
}  // namespace fw
