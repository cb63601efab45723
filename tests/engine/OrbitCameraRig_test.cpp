#include "engine/OrbitCameraRig.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class OrbitCameraRigTest : public testing::EngineTest {
protected:
    OrbitCameraRigTest()
        : target(eng().CreateObject("wolf")),
          aim(eng().CreateObject("aim", &target)),
          rig(eng().CreateObject("rig").AddComponent<OrbitCameraRig>()) {
        target.SetPosition({10, 0, 5});
        target.SetRotation(Quat::AngleAxis(90, {0, 1, 0}));  // heading +X
        aim.localPosition = {0, 1, 0};
        rig.follow = target.GetHandle();
        rig.lookAt = aim.GetHandle();
    }
    Object& target;
    Object& aim;
    OrbitCameraRig& rig;
};

TEST_F(OrbitCameraRigTest, CameraSitsBehindTheTargetOnTheChosenOrbitAndLooksAtTheAimPoint) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    Vec3 p = rig.object().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vec3 toAim = (aim.position() - p).Normalized();
    EXPECT_NEAR(Dot(rig.object().forward(), toAim), 1, 1e-4);

    rig.verticalAxis = 1;
    Frames(1);
    EXPECT_NEAR(rig.object().position().y, rig.orbit(OrbitCameraRig::Top).height, 1e-4);
}

TEST_F(OrbitCameraRigTest, WithoutAFollowTargetTheCameraStaysPut) {
    rig.follow.Reset();
    rig.object().SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(rig.object().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace fw
