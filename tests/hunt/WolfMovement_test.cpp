#include "hunt/WolfMovement.h"

#include <cmath>

#include "engine/Engine.h"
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
        move->speed = 5;
        move->jumpSpeed = 6;
        move->gravity = 20;
    }
    void AddField() {
        eng().Instantiate([](Object& o) {
            auto& s = o.AddComponent<NavMeshSurface>();
            s.geometry.AddGround({-10, 0, -10}, {10, 0, 10});
            s.geometry.AddBox({0, 1, 5}, {8, 2, 2});
        });
    }
    Object& wolf() { return move->object(); }
    InputReader* reader;
    WolfMovement* move;
};

TEST_F(WolfMovementTest, StickMovesAtSpeedAndTurnsTheWolfTowardItsWay) {
    reader->SetStick({1, 0});
    Frames(50, 0.02f);
    EXPECT_NEAR(wolf().position().x, 5, 1e-3f);
    EXPECT_NEAR(wolf().rotation().YawDeg(), 90, 0.5f);

    Object& camera = eng().CreateObject("camera");
    camera.localRotation = Quat::Euler(0, 180, 0);
    move->view = camera.GetHandle();
    reader->SetStick({0, 1});  // forward for a camera looking down -z
    Frames(50, 0.02f);
    EXPECT_NEAR(wolf().position().z, -5, 1e-3f);
}

TEST_F(WolfMovementTest, JumpRisesAndLandsBackOnTheGround) {
    Frames(1, 0.02f);
    reader->PressJump();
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
    Frames(200, 0.02f);
    EXPECT_LT(wolf().position().z, 4 - 0.3f) << "stopped by the rock";
    reader->SetStick({-1, 0});
    Frames(300, 0.02f);
    EXPECT_GT(wolf().position().x, -10) << "stopped at the edge";
}

TEST_F(WolfMovementTest, OnATerrainTheWolfWalksAtItsHeightUpASlope) {
    // A slope rising 1 m in 10 along +z, walked on a mesh of the same triangles.
    auto slope = std::make_shared<Terrain>(3, 3, 10, Vec2{-10, -10});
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
    reader->SetStick({0.3f, 1});
    for (int i = 0; i < 6; ++i) {
        Frames(10, 0.02f);
        const Vec3 p = wolf().position();
        ASSERT_NEAR(p.y, slope->HeightAt(p.x, p.z), 1e-4f) << "at z " << p.z;
    }
    EXPECT_GT(wolf().position().y, 0.3f) << "it climbed";
}

}  // namespace
}  // namespace fw
