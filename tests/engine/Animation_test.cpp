/*
 * Steps an Animation by frames of a tenth of a second and checks the time, weight and playing
 * state of its clips. The three tests cover a clip's end, a cross-fade and a stopped clock.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class AnimationTest : public testing::EngineTest {
protected:
    // The member below is initialised before this body runs, so the clips can be added here. Only
    // Run loops.
    AnimationTest() {
        anim.AddClip("Idle", 2.0f);
        anim.AddClip("Run", 1.0f, true);
        anim.AddClip("die", 1.0f);
    }
    Animation& anim = eng().CreateObject("deer").AddComponent<Animation>();
};

TEST_F(AnimationTest, ClipThatDoesNotLoopEndsAtTimeZeroAndStopsPlaying) {
    AnimationState& idle = *anim.State("Idle");
    // 0.025 of a 2-second clip is 0.05 s; one frame of 0.1 s makes it 0.15 s, or 0.075.
    idle.SetNormalizedTime(0.025f);
    anim.CrossFade("Idle", 0.2f);
    Frames(1, 0.1f);
    EXPECT_NEAR(idle.normalizedTime(), 0.075f, 1e-5f) << "starts from the time set before the fade";
    idle.speed = 2;
    // At double speed eight frames add 1.6 s: 1.75 of 2 seconds is 0.875. Two more frames pass the
    // end.
    Frames(8, 0.1f);
    EXPECT_NEAR(idle.normalizedTime(), 0.875f, 1e-4f);
    EXPECT_TRUE(anim.IsPlaying());
    Frames(2, 0.1f);
    EXPECT_EQ(idle.normalizedTime(), 0);
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationTest, CrossFadeFadesOthersOutAndStopsThemAndLoopingTimeGrows) {
    anim.Play("Run");
    Frames(15, 0.1f);
    EXPECT_NEAR(anim.State("Run")->normalizedTime(), 1.5f, 1e-4f);

    anim.CrossFade("die", 0.2f);
    Frames(1, 0.1f);
    EXPECT_TRUE(anim.IsPlaying("Run")) << "still fading out";
    EXPECT_NEAR(anim.State("die")->weight, 0.5f, 1e-4f);
    Frames(1, 0.1f);
    EXPECT_FALSE(anim.IsPlaying("Run"));
    EXPECT_EQ(anim.State("Run")->time, 0);
    EXPECT_EQ(anim.State("die")->weight, 1);

    // A restart would read 0.1 after the next frame, not 0.3.
    anim.CrossFade("die");  // already playing: goes on
    Frames(1, 0.1f);
    EXPECT_NEAR(anim.State("die")->normalizedTime(), 0.3f, 1e-4f);
    EXPECT_FALSE(anim.CrossFade("Fly"));
    EXPECT_TRUE(anim.IsPlaying("die"));
}

TEST_F(AnimationTest, TimeStandsStillAtTimeScaleZero) {
    anim.Play("Run");
    eng().time.timeScale = 0;
    Frames(10, 0.1f);
    EXPECT_EQ(anim.State("Run")->time, 0);
}

}  // namespace
}  // namespace fw
