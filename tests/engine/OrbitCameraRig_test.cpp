/*
 * Checks a camera rig that orbits a followed object, looks at an aim point and reacts to input,
 * obstacles and shakes. The fixture places a target heading along +X with an aim point 1 m above
 * it; tests change the rig's settings, run frames and read its position, yaw and distance. The
 * view's yaw is the target's heading plus an orbit offset, which damping, recentering and the turn
 * cap then shape over time. Obstacles either pull the camera in or fade, depending on the rig's
 * settings.
 */
#include "engine/OrbitCameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class OrbitCameraRigTest : public testing::EngineTest {
protected:
    // The members are initialised in declaration order, and aim needs target as its parent, so
    // target must stay declared first.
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
    // Turns the view by `degrees` through the look action, as a drag would, over the next frame.
    void Orbit(float degrees) {
        // One pixel counts as one degree, so the drag below is given directly in degrees. The
        // setting stays in force for later drags in the same test.
        eng().input.dragDegreesPerPixel = 1;
        eng().input.AddLookDrag({degrees, 0});
        Frames(1);
    }
    // A wall across the line from the aim point to the camera's place (x = 5 .. 10 on the aim's height).
    Object& Wall(float x) {
        Object& wall = eng().CreateObject("wall");
        wall.SetPosition({x, 1.5f, 5});
        wall.AddComponent<BoxCollider>().size = {0.2f, 4, 4};
        return wall;
    }
    float Yaw() const { return rig.viewYawDeg(); }

    Object& target;
    Object& aim;
    OrbitCameraRig& rig;
};

TEST_F(OrbitCameraRigTest, CameraSitsBehindTheTargetOnTheChosenOrbitAndLooksAtTheAimPoint) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    Vec3 p = rig.object().position();
    // The target stands at x = 10 heading +X, so a radius of 5 puts the camera at x = 5, at the
    // orbit's height of 2.
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vec3 toAim = (aim.position() - p).Normalized();
    EXPECT_NEAR(Dot(rig.object().forward(), toAim), 1, 1e-4);

    // The vertical axis selects among the orbits; at 1 the camera takes the top orbit's height.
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

TEST_F(OrbitCameraRigTest, TheLookActionOrbitsTheViewAroundTheTargetAndRaisesOrLowersIt) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    Orbit(90);  // the view turns right: the camera swings round to the target's left
    Vec3 p = rig.object().position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.z, 10, 1e-3);
    EXPECT_NEAR(Yaw(), 180, 1e-3) << "it faces -Z, past the target";
    target.SetRotation(Quat::AngleAxis(0, {0, 1, 0}));
    Frames(1);
    // The 90 degree orbit is kept while the heading drops from 90 to 0, so the yaw goes from 180
    // to 90.
    EXPECT_NEAR(Yaw(), 90, 1e-3) << "rigid: the orbit is an offset from the heading";

    eng().input.AddLookDrag({0, -45});  // dragged up: the view rises, the camera sinks
    Frames(1);
    EXPECT_NEAR(rig.verticalAxis, 0, 1e-4);
}

TEST_F(OrbitCameraRigTest, DampingEasesTheViewAndItsTurnRateIsCapped) {
    rig.damping = 0.2f;
    rig.maxTurnDegPerSecond = 120;
    Frames(1);
    const float start = Yaw();
    target.SetRotation(Quat::AngleAxis(-90, {0, 1, 0}));  // the target spins round at once
    float fastest = 0, last = start;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        fastest = std::max(fastest, std::fabs(Yaw() - last));
        last = Yaw();
    }
    // A frame is 1/60 s, so 120 degrees a second allows 2 degrees a frame. The half turn needs at
    // least 1.5 s, which is why the test runs on after this one-second loop.
    EXPECT_LE(fastest, 120.0f / 60 + 1e-3f) << "no whip";
    EXPECT_GT(fastest, 1.0f);
    Seconds(3);
    // Adding 360 before the remainder makes -90 and 270 compare alike.
    EXPECT_NEAR(std::fmod(Yaw() + 360, 360.0f), 270, 0.5f) << "it settles behind the new heading";
}

TEST_F(OrbitCameraRigTest, RecenteringKeepsAnOrbitWhileTheTargetStandsAndSwingsBackOnceItRuns) {
    rig.recenterDegPerSecond = 90;
    rig.recenterDelay = 0.5f;
    Frames(1);
    Orbit(60);
    Seconds(2);
    // The heading of 90 plus the orbit of 60. Two seconds is well past the recentering delay, so
    // standing still is what holds the view.
    EXPECT_NEAR(Yaw(), 150, 1e-3) << "a standing target leaves the view where it was turned";
    for (int i = 0; i < 30; ++i) {  // half a second of running ahead
        target.SetPosition(target.position() + Vec3{0.1f, 0, 0});
        Frames(1);
    }
    // The delay ran out while the target stood, so the swing uses the full half second of running:
    // 30 frames at 1.5 degrees make 45.
    EXPECT_NEAR(Yaw(), 150 - 45, 1) << "90 degrees a second";
}

TEST_F(OrbitCameraRigTest, AnObstacleOnTheLinePullsTheCameraInAtOnceAndItEasesBackOut) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    rig.damping = 0.3f;
    Frames(1);
    const float free = rig.viewDistance();
    Object& wall = Wall(8);  // 2 m behind the aim point along x
    Frames(1);
    const float along = (aim.position() - rig.object().position()).x;
    // The camera keeps its own radius clear of the wall, so it must stop short of the 2 m at which
    // the wall is centred.
    EXPECT_LT(along, 2 - rig.cameraRadius + 1e-3f) << "on the target's side of the wall";
    EXPECT_GT(along, 1.5f);

    Object& close = Wall(9.8f);  // closer than the nearest the camera comes
    Frames(1);
    // This wall is 0.2 m from the aim point, yet the distance stops at the minimum: that floor
    // wins over keeping clear of the obstacle.
    EXPECT_NEAR(rig.viewDistance(), rig.minDistance, 1e-3f);
    eng().Destroy(close);
    eng().Destroy(wall);
    Frames(1);
    EXPECT_LT(rig.viewDistance(), free * 0.5f) << "not back in one frame";
    Seconds(3);
    EXPECT_NEAR(rig.viewDistance(), free, 1e-2f);

    // The 3 m box encloses the aim point, so the sight line starts inside it and would count as
    // blocked if the target's children were not left out.
    Object& own = eng().CreateObject("body", &target);  // the target's own collider is no obstacle
    own.AddComponent<BoxCollider>().size = {3, 3, 3};
    Frames(1);
    EXPECT_NEAR(rig.viewDistance(), free, 1e-2f);
}

TEST_F(OrbitCameraRigTest, WhatStandsBetweenTheViewAndTheTargetFadesAndComesBack) {
    // With avoidance off the camera stays behind the tree, so fading is what gets exercised.
    rig.avoidObstacles = false;
    rig.fadeSeconds = 0.1f;
    Frames(1);
    Object& tree = Wall(7);
    ShapeRenderer& trunk = tree.AddComponent<ShapeRenderer>();
    MeshRenderer& leaves = eng().CreateObject("leaves", &tree).AddComponent<MeshRenderer>();
    leaves.tint.a = 0.8f;
    Seconds(0.5f);
    EXPECT_NEAR(trunk.color.a, rig.occluderAlpha, 1e-4f);
    // The fade reaches renderers on children of the blocking object and multiplies their own alpha
    // instead of replacing it.
    EXPECT_NEAR(leaves.tint.a, 0.8f * rig.occluderAlpha, 1e-4f);

    tree.SetPosition({7, 1.5f, 50});  // out of the way
    Frames(1);
    EXPECT_GT(trunk.color.a, rig.occluderAlpha) << "it fades back in";
    Seconds(0.5f);
    EXPECT_EQ(trunk.color.a, 1);
    EXPECT_EQ(leaves.tint.a, 0.8f) << "its own alpha restored exactly";

    tree.SetPosition({7, 1.5f, 5});
    Seconds(0.5f);
    // No frame runs before the next check, so switching off must restore the alpha itself.
    rig.SetEnabled(false);
    EXPECT_EQ(trunk.color.a, 1) << "a rig switched off leaves nothing faded";
}

TEST_F(OrbitCameraRigTest, AShakeJoltsTheViewAndDiesAway) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    const Vec3 rest = rig.object().position();
    OrbitCameraRig::ShakeAll(eng(), 0.2f);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The peak over half a second is kept, since the offset in a single frame could be small.
        most = std::max(most, Distance(rig.object().position(), rest));
    }
    EXPECT_GT(most, 0.02f);
    EXPECT_LE(most, 0.2f * 1.42f);
    Seconds(0.5f);
    EXPECT_LT(Distance(rig.object().position(), rest), 1e-4f);
}

}  // namespace
}  // namespace fw
