/*
 * Drives a wolf by stick, keyboard and jump presses and checks its heading, speed, height and
 * limits after a known number of 0.02 s frames. Without a view the stick is read in world axes,
 * and with one it is read relative to the camera's yaw. Some tests leave the wolf on bare ground
 * at height 0, while others add a navigation mesh that bounds it or a terrain that lifts it.
 * Distances and times in the checks follow from the speed, jump speed and gravity set in the
 * fixture.
 */
#include "hunt/WolfMovement.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/OrbitCameraRig.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/InputReader.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class WolfMovementTest : public testing::EngineTest {
protected:
    WolfMovementTest() {
        Object& w = eng().CreateObject("wolf");
        reader = &w.AddComponent<InputReader>();
        move = &w.AddComponent<WolfMovement>();
        // The numbers in the checks below rest on these three values: 5 m in a second of running,
        // and a jump that peaks after 6 / 20 = 0.3 s at 6 * 6 / (2 * 20) = 0.9 m.
        move->speed = 5;
        move->jumpSpeed = 6;
        move->gravity = 20;
    }
    void AddField() {
        eng().Instantiate([](Object& o) {
            auto& s = o.AddComponent<NavMeshSurface>();
            s.geometry.AddGround({-10, 0, -10}, {10, 0, 10});
            // Centre and size, so the rock spans x -4 to 4 and z 4 to 6, with its near face 4 m
            // ahead of the wolf's start.
            s.geometry.AddBox({0, 1, 5}, {8, 2, 2});
        });
    }
    Object& wolf() { return move->object(); }
    InputReader* reader;
    WolfMovement* move;
};

TEST_F(WolfMovementTest, StickTurnsTheWolfAQuarterInAThirdOfASecondAndRunsTheWayItFaces) {
    reader->SetStick({1, 0});
    Frames(17, 0.02f);
    EXPECT_NEAR(wolf().rotation().YawDeg(), 90, 1) << "a quarter turn in about a third of a second";
    const Vec3 turned = wolf().position();
    // 17 frames are 0.34 s, or 1.7 m at full speed; the wolf must have covered less than 1.36 m of
    // it.
    EXPECT_LT(turned.x, 5 * 0.34f * 0.8f) << "slower while it turns";
    Frames(50, 0.02f);
    EXPECT_NEAR(wolf().position().x - turned.x, 5, 1e-2f) << "then at speed";
    EXPECT_NEAR(wolf().position().z, turned.z, 1e-3f);

    Object& camera = eng().CreateObject("camera");
    camera.localRotation = Quat::Euler(0, 180, 0);
    move->view = camera.GetHandle();
    reader->SetStick({0, 1});  // forward for a camera looking down -z
    Frames(34, 0.02f);
    const Vec3 round = wolf().position();
    // The wolf was already 5 m past the first turn, so less than 1 m is left for drifting along
    // the old heading. Running on for these 0.68 s would have added 3.4 m.
    EXPECT_LT(wolf().position().x - turned.x, 5 + 1.0f)
        << "turns round within a stride rather than running on";
    Frames(50, 0.02f);
    EXPECT_NEAR(wolf().position().z - round.z, -5, 1e-2f);
}

// Keys held and let go with the game's camera behind the wolf: the wolf's heading, and the view's,
// after each step. The view never turns under a held key, so a held key never overshoots.
TEST_F(WolfMovementTest, KeysSteerInTheViewAsItWasAndTheViewSettlesOnlyOnceLetGo) {
    Object& eye = eng().CreateObject("eye");
    auto& rig = eye.AddComponent<OrbitCameraRig>();
    rig.follow = wolf().GetHandle();
    rig.damping = 0.12f;
    rig.maxTurnDegPerSecond = 240;
    rig.recenterDegPerSecond = 150;
    rig.recenterDelay = 0.5f;
    move->view = eye.GetHandle();
    Frames(1, 0.02f);
    struct Step {
        const char* keys;
        Vec2 move;
        // The steps without keys need time for the 0.5 s delay and then the turn at 150 degrees a
        // second: 0.5 + 90 / 150 = 1.1 s for the quarter turn and 0.5 + 180 / 150 = 1.7 s for the
        // half turn.
        float seconds;
        // The key's own angle added to the view's: W+D is 45 degrees, which in a view at 90 gives
        // 135, and A in a view at 270 gives 180.
        float heading;  // of the wolf after the step, degrees
        float view;     // of the camera
    } steps[] = {
        {"W", {0, 1}, 1, 0, 0},
        {"D", {1, 0}, 1, 90, 0},         // runs across the view, which holds
        {"none", {0, 0}, 1.5f, 90, 90},  // let go: the view settles behind
        {"W+D", {0.7071f, 0.7071f}, 1, 135, 90},
        {"W", {0, 1}, 1, 90, 90},
        {"S", {0, -1}, 1, 270, 90},  // turned round toward the camera
        {"none", {0, 0}, 2, 270, 270},
        {"A", {-1, 0}, 1, 180, 270},
    };
    // The steps build on each other: each one starts from the heading and view the last one left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        eng().input.SetMove(InputSource::Keyboard, s.move);
        float viewTurn = 0, lastView = rig.viewYawDeg();
        for (int f = 0; f < static_cast<int>(s.seconds / 0.02f); ++f) {
            Frames(1, 0.02f);
            // Keeps the largest turn of a single frame. The remainder brings the difference into
            // -180 to 180, so going from 359 to 1 counts as 2 degrees and not 358.
            viewTurn = std::max(viewTurn, std::fabs(std::remainder(rig.viewYawDeg() - lastView, 360.0f)));
            lastView = rig.viewYawDeg();
        }
        // Compares angles round the circle, so -90 and 270 count as equal.
        auto near = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
        EXPECT_LT(near(wolf().rotation().YawDeg(), s.heading), 1) << wolf().rotation().YawDeg();
        EXPECT_LT(near(rig.viewYawDeg(), s.view), 1) << rig.viewYawDeg();
        if (s.move.x != 0 || s.move.y != 0) {
            EXPECT_LT(viewTurn, 1e-3f) << "the view turned under a held key";
        }
    }
}

TEST_F(WolfMovementTest, JumpRisesAndLandsBackOnTheGround) {
    Frames(1, 0.02f);
    reader->PressJump();
    // 0.3 s, the top of the jump. A second jump from here would still be in the air 0.4 s later,
    // so the landing check below also proves that the press was ignored.
    Frames(15, 0.02f);
    EXPECT_FALSE(move->grounded());
    EXPECT_GT(wolf().position().y, 0.5f);
    reader->PressJump();  // no second jump in the air
    Frames(20, 0.02f);
    EXPECT_TRUE(move->grounded()) << "up and down take 2 * 6 / 20 = 0.6 s";
    EXPECT_EQ(wolf().position().y, 0);
}

TEST_F(WolfMovementTest, OnAMeshTheWolfCannotWalkIntoARockOrOffTheEdge) {
    AddField();
    reader->SetStick({0, 1});
    // 4 s at 5 m/s would be 20 m, far beyond the rock; the 6 s to the left would likewise be 30 m,
    // against 10 m to the edge.
    Frames(200, 0.02f);
    EXPECT_LT(wolf().position().z, 4 - 0.3f) << "stopped by the rock";
    reader->SetStick({-1, 0});
    Frames(300, 0.02f);
    EXPECT_GT(wolf().position().x, -10) << "stopped at the edge";
}

TEST_F(WolfMovementTest, OnATerrainTheWolfWalksAtItsHeightUpASlope) {
    // A slope rising 1 m in 10 along +z, walked on a mesh of the same triangles.
    auto slope = std::make_shared<Terrain>(3, 3, 10, Vec2{-10, -10});
    // Three rows of points 10 m apart get the heights 0, 1 and 2, which makes two by two cells for
    // the mesh below.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) slope->height(c, r) = static_cast<float>(r);
    eng().Instantiate([&](Object& o) {
        o.AddComponent<TerrainSurface>().terrain = slope;
        auto& s = o.AddComponent<NavMeshSurface>();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                for (const auto& t : slope->CellTriangles(c, r))
                    s.geometry.AddTriangle(t[0], t[1], t[2], true);
    });
    // Slightly sideways, so both x and z change while the height is compared with the terrain's
    // own at the same spot.
    reader->SetStick({0.3f, 1});
    for (int i = 0; i < 6; ++i) {
        // Six rounds make 1.2 s, at most 6 m of running, which keeps the wolf inside the terrain's
        // 10 m from centre to edge.
        Frames(10, 0.02f);
        const Vec3 p = wolf().position();
        ASSERT_NEAR(p.y, slope->HeightAt(p.x, p.z), 1e-4f) << "at z " << p.z;
    }
    EXPECT_GT(wolf().position().y, 0.3f) << "it climbed";
}

}  // namespace
}  // namespace fw
