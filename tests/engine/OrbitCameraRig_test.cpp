/*
 * Runs a camera rig frame by frame as it follows a target from behind its heading, and checks
 * where the view ends up. The tests change the rig's settings, the target or the scene, let frames
 * pass so that the rig can react, and then read its position, yaw and view distance. The later
 * ones place walls, bodies, ground and foliage near the view and expect either that the camera is
 * pulled in or that what is in the way fades. Most begin with a frame that settles the rig, so
 * that what follows is measured from a known resting place.
 */
#include "engine/OrbitCameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/SolidVolumes.h"
#include "engine/world/TerrainSurface.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// The target stands at (10, 0, 5) heading +X, with the aim point a metre above it at (10, 1, 5).
// At rest the camera is therefore on the -X side with a yaw of 90, and the tests' expected numbers
// follow from that.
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
    // Turns the view by `degrees` through the look action, as a drag would, over the next frame.
    void Orbit(float degrees) {
        // One degree a pixel makes the drag's length equal the angle. The setting stays in force
        // for any later drag in the same test.
        eng().input.dragDegreesPerPixel = 1;
        eng().input.AddLookDrag({degrees, 0});
        Frames(1);
    }
    // A wall across the line from the aim point to the camera's place (x = 5 .. 10 on the aim's height).
    Object& Wall(float x) {
        Object& wall = eng().CreateObject("wall");
        wall.SetPosition({x, 1.5f, 5});
        // Centred at height 1.5, the box reaches from -0.5 to 3.5 in y and from 3 to 7 in z, so
        // the sight line crosses it at any x between camera and target.
        wall.AddComponent<BoxCollider>().size = {0.2f, 4, 4};
        return wall;
    }
    float Yaw() const { return rig.viewYawDeg(); }

    // Members are initialised in the order declared here, whatever the constructor's list says.
    // The target must stay ahead of the aim point, which is created as its child.
    Object& target;
    Object& aim;
    OrbitCameraRig& rig;
};

TEST_F(OrbitCameraRigTest, CameraSitsBehindTheTargetOnTheChosenOrbitAndLooksAtTheAimPoint) {
    // Height 2 and radius 5: behind a target at x 10 that heads +X, the camera comes to x 10 - 5 =
    // 5 at y 2.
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
    // The look-at handle is still set, so this shows that an aim point alone does not move the
    // camera.
    rig.follow.Reset();
    rig.object().SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(rig.object().position(), (Vec3{1, 2, 3}));
}

TEST_F(OrbitCameraRigTest, TheLookActionOrbitsTheViewAroundTheTargetAndRaisesOrLowersIt) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    // Yaw goes from 90 to 180. Facing -Z, the camera stands 5 metres to the +Z side of the target,
    // at z 5 + 5 = 10.
    Orbit(90);  // the view turns right: the camera swings round to the target's left
    Vec3 p = rig.object().position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.z, 10, 1e-3);
    EXPECT_NEAR(Yaw(), 180, 1e-3) << "it faces -Z, past the target";
    target.SetRotation(Quat::AngleAxis(0, {0, 1, 0}));
    Frames(1);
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
    // From yaw 90 to -90 is half a turn, the largest error a heading can have, so an uncapped view
    // would swing fast here.
    target.SetRotation(Quat::AngleAxis(-90, {0, 1, 0}));  // the target spins round at once
    float fastest = 0, last = start;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        fastest = std::max(fastest, std::fabs(Yaw() - last));
        last = Yaw();
    }
    // At 60 frames a second the cap allows 2 degrees a frame. The check after it makes sure the
    // view turned at all, since a view that stood still would also pass this one.
    EXPECT_LE(fastest, 120.0f / 60 + 1e-3f) << "no whip";
    EXPECT_GT(fastest, 1.0f);
    Seconds(3);
    // Adding 360 before the remainder makes -90 and 270 the same answer.
    EXPECT_NEAR(std::fmod(Yaw() + 360, 360.0f), 270, 0.5f) << "it settles behind the new heading";
}

TEST_F(OrbitCameraRigTest, RecenteringKeepsAnOrbitWhileTheTargetStandsAndSwingsBackOnceItRuns) {
    rig.recenterDegPerSecond = 90;
    rig.recenterDelay = 0.5f;
    Frames(1);
    Orbit(60);
    // Four times the recentre delay, so it is the target's standing still, not the delay, that
    // keeps the view where it is.
    Seconds(2);
    EXPECT_NEAR(Yaw(), 150, 1e-3) << "a standing target leaves the view where it was turned";
    for (int i = 0; i < 30; ++i) {  // half a second of running ahead
        target.SetPosition(target.position() + Vec3{0.1f, 0, 0});
        Frames(1);
    }
    // Thirty frames at 90 degrees a second give 45 degrees. None of that time goes on waiting,
    // because the delay has already run out while the target stood.
    EXPECT_NEAR(Yaw(), 150 - 45, 1) << "90 degrees a second";
}

TEST_F(OrbitCameraRigTest, AnObstacleOnTheLinePullsTheCameraInAtOnceAndItEasesBackOut) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    rig.damping = 0.3f;
    Frames(1);
    const float free = rig.viewDistance();
    Object& wall = Wall(8);  // 2 m behind the aim point along x
    // A single frame has to be enough to pull in, although damping is on; easing inwards would
    // leave the wall between the camera and the target meanwhile.
    Frames(1);
    const float along = (aim.position() - rig.object().position()).x;
    EXPECT_LT(along, 2 - rig.cameraRadius + 1e-3f) << "on the target's side of the wall";
    EXPECT_GT(along, 1.5f - rig.bodyMargin);

    const float pulled = rig.viewDistance();
    // This wall fills x 9.7 to 9.9, a tenth of a metre from the aim point at x 10.
    Object& close = Wall(9.8f);  // against the aim point: no room in front of it, so it is looked through
    Frames(1);
    EXPECT_NEAR(rig.viewDistance(), pulled, 1e-3f) << "the farther wall still holds the view";
    EXPECT_FALSE(rig.Blocked(rig.object().position()));
    eng().Destroy(close);
    eng().Destroy(wall);
    Frames(1);
    // The free distance is the length of (5, 1), about 5.1 metres, so one frame of easing must
    // leave the view short of 2.55.
    EXPECT_LT(rig.viewDistance(), free * 0.5f) << "not back in one frame";
    Seconds(3);
    EXPECT_NEAR(rig.viewDistance(), free, 1e-2f);

    // The cube spans x 8.5..11.5 and y -1.5..1.5, so the aim point lies inside it and the sight
    // line starts there. Counted as an obstacle, it would spoil every view.
    Object& own = eng().CreateObject("body", &target);  // the target's own collider is no obstacle
    own.AddComponent<BoxCollider>().size = {3, 3, 3};
    Frames(1);
    EXPECT_NEAR(rig.viewDistance(), free, 1e-2f);
}

TEST_F(OrbitCameraRigTest, WhatStandsBetweenTheViewAndTheTargetFadesAndComesBack) {
    // With avoidance on, the camera would move in front of the tree and nothing would be left to
    // fade.
    rig.avoidObstacles = false;
    rig.fadeSeconds = 0.1f;
    Frames(1);
    Object& tree = Wall(7);
    ShapeRenderer& trunk = tree.AddComponent<ShapeRenderer>();
    MeshRenderer& leaves = eng().CreateObject("leaves", &tree).AddComponent<MeshRenderer>();
    // Set before the tree first fades, so this is the alpha the rig must scale while fading and
    // give back afterwards.
    leaves.tint.a = 0.8f;
    Seconds(0.5f);
    EXPECT_NEAR(trunk.color.a, rig.occluderAlpha, 1e-4f);
    EXPECT_NEAR(leaves.tint.a, 0.8f * rig.occluderAlpha, 1e-4f);

    tree.SetPosition({7, 1.5f, 50});  // out of the way
    Frames(1);
    EXPECT_GT(trunk.color.a, rig.occluderAlpha) << "it fades back in";
    Seconds(0.5f);
    EXPECT_EQ(trunk.color.a, 1);
    // Compared for exact equality, so rounding left over from repeated scaling of the alpha would
    // fail.
    EXPECT_EQ(leaves.tint.a, 0.8f) << "its own alpha restored exactly";

    tree.SetPosition({7, 1.5f, 5});
    Seconds(0.5f);
    // No frame runs between this call and the check, so the alpha must be given back within the
    // call itself.
    rig.SetEnabled(false);
    EXPECT_EQ(trunk.color.a, 1) << "a rig switched off leaves nothing faded";
}

// A carcass's collider is off, so no query finds it; lying by the lens it must fade all the same, while
// one a few metres off stays as it is.
TEST_F(OrbitCameraRigTest, ACarcassBesideTheLensFadesThoughItsColliderIsOff) {
    rig.fadeSeconds = 0.1f;
    Frames(2);
    const Vec3 lens = rig.object().position();
    // The camera looks along +X, so both offsets are to its side and off the sight line. The first
    // is about 1.56 metres from the lens, the second 6.
    for (const auto& [offset, fades] :
         {std::pair{Vec3{0, -1, 1.2f}, true}, std::pair{Vec3{0, 0, 6}, false}}) {
        Object& carcass = eng().CreateObject("carcass");
        carcass.SetPosition(lens + offset);
        carcass.AddComponent<CapsuleCollider>().SetEnabled(false);
        SkinnedMeshRenderer& skin = eng().CreateObject("skin", &carcass).AddComponent<SkinnedMeshRenderer>();
        Seconds(0.5f);
        EXPECT_EQ(skin.tint.a < 1, fades) << offset.z;
        eng().Destroy(carcass);
        Frames(1);
    }
}

TEST_F(OrbitCameraRigTest, AShakeJoltsTheViewAndDiesAway) {
    rig.orbit(OrbitCameraRig::Middle) = {2, 5};
    Frames(1);
    const Vec3 rest = rig.object().position();
    OrbitCameraRig::ShakeAll(eng(), 0.2f);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        most = std::max(most, Distance(rig.object().position(), rest));
    }
    EXPECT_GT(most, 0.02f);
    // The factor is just above the square root of two, so the bound, 0.284, is the diagonal of a
    // full 0.2 jolt along two axes at right angles.
    EXPECT_LE(most, 0.2f * 1.42f);
    Seconds(0.5f);
    EXPECT_LT(Distance(rig.object().position(), rest), 1e-4f);
}

// The wolf (at x = 10, heading +x) backed against what a level holds, the camera behind it: its lens
// (the near rectangle) never lies in anything solid, what is solid pulls it in, and what is see-through
// fades instead.
TEST_F(OrbitCameraRigTest, TheLensKeepsOutOfPropsBodiesAndGroundAndSeeThroughPropsFade) {
    // Each row sets up one kind of obstacle and says which of two answers it must get. The rows
    // marked true inside their volume are the see-through ones, and they are the ones that fade
    // instead of pulling the camera in.
    struct Case {
        const char* what;
        float verticalAxis;
        SolidVolume volume;  // radius 0: none
        float bodyX;         // a standing body's x; 0: none
        float slope;         // ground height per metre toward -x
        bool pullsIn;
        bool fades;
    } cases[] = {
        {"a trunk behind", 0.5f, {{7.6f, 0, 5}, {7.6f, 3, 5}, 0.3f}, 0, 0, true, false},
        {"a rock behind", 0.5f, {{7.8f, 0.5f, 4.6f}, {7.8f, 0.5f, 5.4f}, 1.1f}, 0, 0, true, false},
        {"a log across, low view", 0, {{9.0f, 0.3f, 3.5f}, {9.0f, 0.3f, 6.5f}, 0.3f}, 0, 0, true, false},
        {"a bear behind", 0.5f, {}, 8.2f, 0, true, false},
        {"facing downhill", 0.5f, {}, 0, 0.9f, true, false},
        {"facing uphill", 0.5f, {}, 0, -0.5f, false, false},
        {"under a crown", 0.5f, {{8.3f, 2.9f, 5}, {8.3f, 2.9f, 5}, 2.0f, true, 0, 0}, 0, 0, false, true},
        {"in a bush, low view", 0, {{8.8f, 0.4f, 5}, {8.8f, 0.4f, 5}, 0.9f, true, 0, 0}, 0, 0, false, true},
    };
    Camera& lens = rig.object().AddComponent<Camera>();
    lens.fieldOfViewDeg = 70;
    rig.orbit(OrbitCameraRig::Middle) = {1.8f, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& level = eng().CreateObject("level");
        // With its origin at x -10 and points a metre apart, column col lies at x = col - 10. The
        // ground is flat from x 10 on and (10 - x) * slope behind that: at x 5, a slope of 0.9
        // stands 4.5 metres up and -0.5 lies 2.5 down.
        auto ground = std::make_shared<Terrain>(41, 41, 1.0f, Vec2{-10, -15});
        for (int col = 0; col < 41; ++col)
            for (int row = 0; row < 41; ++row)
                ground->height(col, row) = std::max(0.0f, 10.0f - static_cast<float>(col - 10)) * c.slope;
        target.SetPosition({10, ground->HeightAt(10, 5), 5});
        level.AddComponent<TerrainSurface>().terrain = ground;
        InstancedMesh& copies = eng().CreateObject("props", &level).AddComponent<InstancedMesh>();
        auto& volumes = level.AddComponent<SolidVolumes>();
        volumes.meshes.push_back(copies.HandleTo<InstancedMesh>());
        if (c.volume.radius > 0) volumes.Set({c.volume});
        if (c.bodyX > 0) {
            Object& bear = eng().CreateObject("bear", &level);
            bear.SetPosition({c.bodyX, 0, 5});
            auto& body = bear.AddComponent<CapsuleCollider>();
            body.radius = 0.8f;
            body.height = 2.2f;
            // Half the capsule's height, which puts its foot on the ground; the body then fills x
            // 7.4 to 9.0, across the view.
            body.center = {0, 1.1f, 0};
        }
        rig.verticalAxis = c.verticalAxis;
        rig.OnDisabled();  // placed afresh
        Seconds(0.5f);
        // The aim point is a metre above the target's feet, hence height - 1. The middle orbit
        // gives the length of (3, 0.8), about 3.10, so a view counts as pulled in below 2.90.
        const float free = std::hypot(rig.Current().radius, rig.Current().height - 1);
        EXPECT_EQ(rig.viewDistance() < free - 0.2f, c.pullsIn) << rig.viewDistance() << " of " << free;
        EXPECT_EQ(copies.FadeOf(0) < 0.5f, c.fades);
        for (float aspect : {16.0f / 9, 5.0f / 3}) {
            const Object& eye = rig.object();
            // Half the height and width of the near rectangle. The corners are tested because they
            // reach further out than the camera's position, which can be clear while a corner is
            // inside something.
            const float h = lens.nearClip * std::tan(lens.fieldOfViewDeg * 0.5f * kDeg2Rad), w = h * aspect;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    const Vec3 corner = eye.position() + eye.forward() * lens.nearClip +
                                        eye.right() * (sx * w) + eye.up() * (sy * h);
                    EXPECT_GT(corner.y, ground->HeightAt(corner.x, corner.z)) << "under the ground";
                    EXPECT_FALSE(volumes.Touches(corner, 0)) << "in the prop";
                    // Both ends at the corner make a shape without length. The target has no
                    // collider in this test, so only the bear's could be found.
                    WorldShape point;
                    point.p0 = point.p1 = corner;
                    EXPECT_TRUE(Physics::OverlapAll(point).empty()) << "in the body";
                }
        }
        // The level goes, and a frame passes, before the next case builds its own, so that two
        // grounds or obstacles do not act on the rig together.
        eng().Destroy(level);
        Frames(1);
    }
}

}  // namespace
}  // namespace fw
