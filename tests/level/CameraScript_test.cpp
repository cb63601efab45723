// Camera and controls set-up around the wolf the level switched on.
#include "level/CameraScript.h"

#include <gtest/gtest.h>

#include "engine/OrbitCameraRig.h"
#include "hunt/InputReader.h"
#include "level/LevelTest.h"

namespace fw::testing {
namespace {

using CameraScriptTest = LevelTest;

TEST_F(CameraScriptTest, TheRigFollowsTheChosenWolfLooksAtItsAimAndKeepsBigWolvesFurther) {
    struct Case {
        int wolf;
        float middleRadius;
    };
    // Wolf 0 is the small one with a middle orbit of 3; wolves 1 and 5 stand for the big ones at
    // 5.
    for (const Case& c : {Case{0, 3}, Case{1, 5}, Case{5, 5}}) {
        Play(8, c.wolf);
        auto& rig = Get<OrbitCameraRig>("MainCamera");
        const std::string wolf = "Wolf" + std::to_string(c.wolf);
        EXPECT_EQ(rig.follow.Get(), &Obj(wolf)) << c.wolf;
        EXPECT_EQ(rig.lookAt.Get(), &Obj("aim" + std::to_string(c.wolf))) << c.wolf;
        EXPECT_FLOAT_EQ(rig.orbit(OrbitCameraRig::Middle).radius, c.middleRadius);
        // Only the middle orbit depends on the wolf, so the top one must still equal that of a
        // freshly made rig.
        EXPECT_FLOAT_EQ(rig.orbit(OrbitCameraRig::Top).radius, OrbitCameraRig{}.orbits[0].radius);
        // MyScript handed the wolf to the player.
        EXPECT_TRUE(Get<InputReader>(wolf).enabled());
    }
}

TEST_F(CameraScriptTest, WithoutAnAimPointTheRigFollowsButKeepsItsLookAtAndDistance) {
    // A hand-built scene, because the level scene gives its wolves aim points. Here the controller
    // gets one wolf and no aim, and the rig starts with nothing to look at.
    eng().RegisterScene("no-aim", [](Engine& e) {
        Gamemanager& gm = e.CreateObject("GameManager").AddComponent<Gamemanager>();
        gm.playerwolf.push_back(e.CreateObject("Wolf").GetHandle());
        Object& eye = e.CreateObject("MainCamera");
        auto& rig = eye.AddComponent<OrbitCameraRig>();
        e.CreateObject("CameraSetup").AddComponent<CameraScript>().camera = rig.HandleTo<OrbitCameraRig>();
    });
    eng().LoadSceneNow("no-aim");
    Frames(1);
    auto& rig = Get<OrbitCameraRig>("MainCamera");
    EXPECT_EQ(rig.follow.Get(), &Obj("Wolf"));
    EXPECT_FALSE(rig.lookAt);
    // Index 1 is the middle orbit. An unchanged default shows that the distance is left alone
    // along with the look-at.
    EXPECT_FLOAT_EQ(rig.orbit(OrbitCameraRig::Middle).radius, OrbitCameraRig{}.orbits[1].radius);
}

}  // namespace
}  // namespace fw::testing
