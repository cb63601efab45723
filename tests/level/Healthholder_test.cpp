/*
 * Checks that a world-space bar turns with the main camera: the camera is moved round it, a frame
 * is stepped, and the bar's axes must match the camera's. Without a camera it keeps its rotation.
 */
#include "level/Healthholder.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/WorldCanvas.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using HealthholderTest = EngineTest;

TEST_F(HealthholderTest, ABarCircledByTheCameraFacesItFromEverySide) {
    Engine& e = eng();
    Object& eye = e.CreateObject("eye");
    eye.tag = "MainCamera";
    Camera& cam = eye.AddComponent<Camera>();
    Object& bar = e.CreateObject("bar");
    bar.SetPosition({0, 2, 0});
    WorldCanvas& canvas = bar.AddComponent<WorldCanvas>();
    bar.AddComponent<Healthholder>();
    e.Step(1.0f / 60);
    EXPECT_EQ(canvas.worldCamera.Get(), &cam);

    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        const Quat around = Quat::AngleAxis(yaw, {0, 1, 0});
        // Circles the bar at distance 6 and height 3. The camera thus looks down at it, so turning
        // about the vertical axis alone would fail the check of the up vectors.
        eye.SetPosition(bar.position() + around * Vec3{0, 3, -6});
        eye.LookAt(bar.position());
        e.Step(1.0f / 60);
        // Parallel to the screen: the bar looks where the camera looks, its face turned to it.
        EXPECT_NEAR(Dot(bar.forward(), eye.forward()), 1, 1e-4) << yaw;
        EXPECT_NEAR(Dot(bar.up(), eye.up()), 1, 1e-4) << yaw;
        EXPECT_GT(Dot(bar.forward(), bar.position() - eye.position()), 0) << yaw;
    }
}

TEST_F(HealthholderTest, WithoutAMainCameraTheBarStaysAsItIs) {
    Engine& e = eng();
    Object& bar = e.CreateObject("bar");
    // A rotation other than the default, so that a reset would show.
    bar.SetRotation(Quat::AngleAxis(30, {0, 1, 0}));
    bar.AddComponent<Healthholder>();
    e.RunFrames(3, 1.0f / 60);
    EXPECT_EQ(bar.rotation(), Quat::AngleAxis(30, {0, 1, 0}));
}

}  // namespace
}  // namespace fw::testing
