/*
 * Checks that a heavy impact rumbles a connected controller and shakes the camera when there is
 * none. The fixture records the camera's resting position, and Jolt runs a few frames and returns
 * how far the camera has moved from it.
 */
#include "desktop/ControllerHaptics.h"

#include <gtest/gtest.h>

#include "desktop/DesktopInput.h"
#include "engine/OrbitCameraRig.h"
#include "support/EngineTest.h"
#include "support/VirtualController.h"

namespace fw::testing {
namespace {

// A camera on a target, and the window's input that opens the controllers.
class ControllerHapticsTest : public EngineTest {
protected:
    ControllerHapticsTest() {
        rig.follow = eng().CreateObject("wolf").GetHandle();
        Frames(1);
        rest = rig.object().position();
    }
    float Jolt() {
        Frames(3);
        return Distance(rig.object().position(), rest);
    }

    OrbitCameraRig& rig = eng().CreateObject("camera").AddComponent<OrbitCameraRig>();
    Vec3 rest;
    DesktopInput input{eng()};
    ControllerHaptics haptics{eng()};
};

TEST_F(ControllerHapticsTest, AnImpactRumblesAConnectedControllerElseShakesTheCamera) {
    haptics.HeavyImpact();
    EXPECT_GT(Jolt(), 0.01f) << "no controller: the view shakes";
    // Gives the first shake time to die down before a new resting position is taken.
    Seconds(1);

    VirtualController pad;
    VirtualController::Pump([&](const SDL_Event& e) { input.Handle(e); });
    ASSERT_EQ(input.controllerCount(), 1u);
    rest = rig.object().position();
    haptics.HeavyImpact();
    EXPECT_EQ(pad.rumbles, 1);
    EXPECT_GT(pad.lastRumble.high, 0);
    EXPECT_LT(Jolt(), 1e-5f) << "the rumble stands in for the shake";
    // Both impacts count, the one that shook the view and the one that rumbled.
    EXPECT_EQ(haptics.heavyImpacts(), 2);
}

}  // namespace
}  // namespace fw::testing
