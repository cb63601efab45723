/*
 * Checks how NavMeshAgent finds and follows a path. The fixture lays a field with a rock between
 * the agent and its usual target. SetDestination only asks for a path, which is ready a frame
 * later; from then on the agent walks it at its speed until it arrives, is stopped or is disabled.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class NavMeshAgentTest : public testing::EngineTest {
protected:
    NavMeshAgentTest() {
        eng().Instantiate([](Object& ground) {
            auto& surface = ground.AddComponent<NavMeshSurface>();
            surface.geometry.AddGround({-10, 0, -10}, {10, 0, 10});
            // Centre and size: the rock fills x -2 to 2 and z -4 to 4, right across the straight
            // line from (-6, 0, 0) to (6, 0, 0).
            surface.geometry.AddBox({0, 1, 0}, {4, 2, 8});
        });
        Object& deer = eng().CreateObject("deer");
        deer.localPosition = {-6, 0, 0};
        agent = &deer.AddComponent<NavMeshAgent>();
        agent->speed = 4;
    }
    NavMeshAgent* agent;
};

TEST_F(NavMeshAgentTest, PathIsReadyTheNextFrameAndTheAgentArrivesAroundTheRock) {
    EXPECT_EQ(agent->remainingDistance(), 0) << "no path yet";
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    Frames(1, 0.02f);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    float start = agent->remainingDistance();
    // The straight line is 12 m, so anything near that would cross the rock. Round its bare
    // corners the way is already about 15.3 m.
    EXPECT_GT(start, 12 + 1);

    Frames(50, 0.02f);  // one second at 4 m/s
    // 4 m for the second walked, and 0.08 m for one more frame at 4 * 0.02.
    EXPECT_NEAR(agent->remainingDistance(), start - 4 - 0.08f, 0.15f);
    Vec3 p = agent->object().position();
    EXPECT_FALSE(std::fabs(p.x) < 2 && std::fabs(p.z) < 4) << "went through the rock";
    EXPECT_NEAR(p.y, 0, 0.3f);

    // Arrival drops the path, so hasPath turning false is the sign to stop. The limit of 10 s
    // keeps a stuck agent from running on.
    eng().RunUntil([&] { return !agent->hasPath(); }, 10, 0.02f);
    EXPECT_NEAR(agent->object().position().x, 6, 0.05f);
    EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavMeshAgentTest, StoppedAgentKeepsItsPathAndFacesWhereItGoesAtItsTurnRate) {
    agent->angularSpeed = 90;
    agent->SetDestination({-6, 0, 8});  // straight along +z: no turn needed
    Frames(1, 0.02f);
    agent->Stop();
    float left = agent->remainingDistance();
    Frames(10, 0.02f);
    // Compared exactly, since a stopped agent must not move at all.
    EXPECT_EQ(agent->remainingDistance(), left);
    agent->Resume();
    Frames(10, 0.02f);
    EXPECT_LT(agent->remainingDistance(), left);

    // Uses the agent's present z so that the way is due west, at yaw -90. The agent faces yaw 0,
    // and 0.2 s at 90 degrees a second brings it to -18.
    agent->SetDestination({-9, 0, agent->object().position().z});  // due west: a quarter turn
    Frames(2, 0.1f);
    EXPECT_NEAR(agent->object().rotation().YawDeg(), -18, 1)
        << "90 deg/s for 0.2 s (path ready after one frame)";
}

TEST_F(NavMeshAgentTest, InactiveAgentRefusesDestinationsAndDropsItsPath) {
    agent->SetDestination({6, 0, 0});
    Frames(1);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    // Refused by the return value, so a caller can tell that no path will come.
    EXPECT_FALSE(agent->SetDestination({6, 0, 0}));
    Vec3 before = agent->object().position();
    Frames(10);
    // The path was dropped and not just paused, so ten more frames leave the position exactly as
    // it was.
    EXPECT_EQ(agent->object().position(), before);
}

}  // namespace
}  // namespace fw
