/*
 * Checks the revive countdown by switching its panel on and letting time pass: Revive ends it
 * without a failure, a new showing starts from the full limit, and a limit of 0 fails the run
 * within a frame.
 */
#include "level/ReviveUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "level/LevelTest.h"

namespace fw::testing {
namespace {

class ReviveUITest : public LevelTest {
protected:
    Quillmere::ReviveUI& Countdown() { return Get<Quillmere::ReviveUI>("RevivePanel"); }
};

TEST_F(ReviveUITest, ReviveEndsTheCountdownWithoutFailingAndRestartsTime) {
    Play(1);
    Obj("RevivePanel").SetActive(true);
    Seconds(1);
    // The game is stopped while the panel is up, yet the countdown has to go on, so it cannot
    // depend on scaled time.
    ASSERT_EQ(eng().time.timeScale, 0);
    Countdown().Revive();
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_FALSE(Shown("FailedPanel"));
    EXPECT_EQ(eng().time.timeScale, 1);
    EXPECT_EQ(Countdown().countDown, 0);
    EXPECT_EQ(Get<Image>("ReviveFill").fillAmount(), 0);
}

TEST_F(ReviveUITest, EveryShowingStartsWithTheFullTime) {
    Play(1);
    Obj("RevivePanel").SetActive(true);
    Seconds(4);
    Countdown().Revive();
    Obj("RevivePanel").SetActive(true);
    EXPECT_FLOAT_EQ(Countdown().countDown, kReviveTimeLimit);
    // The two showings last 8 s together, more than the 5 s limit. Time left over from the first
    // one would bring up FailedPanel here.
    Seconds(4);
    EXPECT_TRUE(Shown("RevivePanel"));
    EXPECT_FALSE(Shown("FailedPanel"));
}

TEST_F(ReviveUITest, ANonPositiveTimeLimitRunsOutAtOnce) {
    Play(1);
    Countdown().timeLimit = 0;
    Obj("RevivePanel").SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_TRUE(Shown("FailedPanel"));
    EXPECT_EQ(Get<Image>("ReviveFill").fillAmount(), 0);
}

}  // namespace
}  // namespace fw::testing
