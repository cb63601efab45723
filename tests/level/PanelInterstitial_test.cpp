// The result panels' interstitials: after their real-time delay, online only, cancelled by hiding.
#include <gtest/gtest.h>

#include "level/Completepanelscript.h"
#include "level/LevelTest.h"

namespace fw::testing {
namespace {

using PanelInterstitialTest = LevelTest;

// Each case looks just before and just after the delay. With 3 seconds that is at 2.8 and 3.2, so
// an ad that comes too early fails as surely as one that never comes.
TEST_F(PanelInterstitialTest, EachPanelAsksForAnInterstitialAfterItsDelayWhenOnlineAndStillShown) {
    struct Case {
        const char* panel;
        float delay;
        NetworkReachability network;
        bool hideEarly;
        int shows;
    };
    const auto online = NetworkReachability::ViaCarrierDataNetwork;
    const auto offline = NetworkReachability::NotReachable;
    for (const Case& c :
         {Case{"PausePanel", 3, online, false, 1}, Case{"PausePanel", 3, online, true, 0},
          Case{"PausePanel", 3, offline, false, 0}, Case{"FailedPanel", 6, online, false, 1},
          Case{"FailedPanel", 6, offline, false, 0}, Case{"CompletePanel", 6, online, false, 1}}) {
        // Loading the scene again gives each case fresh panels with no delay already running.
        Play(1);
        eng().device.reachability = c.network;
        ads->interstitialReady = true;
        // The ad service outlives the reload, so the count of the case before must be cleared.
        ads->interstitialShows = 0;
        Obj(c.panel).SetActive(true);
        Seconds(c.delay - 0.2f);
        EXPECT_EQ(ads->interstitialShows, 0) << c.panel;
        // Hidden at 2.8 seconds, the panel must drop the request that was 0.2 seconds away.
        if (c.hideEarly) Obj(c.panel).SetActive(false);
        Seconds(0.4f);
        EXPECT_EQ(ads->interstitialShows, c.shows) << c.panel << " " << c.hideEarly;
    }
}

TEST_F(PanelInterstitialTest, AnInterstitialDueUnderTheRatingPromptWaitsForItToClose) {
    eng().device.reachability = NetworkReachability::ViaCarrierDataNetwork;
    review->holdCompletions = true;
    // One win short of the review, so that completing this level reaches it.
    prefs().SetInt(PrefKeys::Level, Completepanelscript::kReviewAtLevelsWon - 1);
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 4);
    Play(4);
    ads->interstitialReady = true;
    Obj("CompletePanel").SetActive(true);
    Seconds(Completepanelscript::kReviewDelay);  // the prompt waits for the panel's own work
    Frames(1);
    // Held completions split the review into two steps: this call releases the ticket, the later
    // one ends the prompt itself.
    review->CompleteHeld();  // the ticket: the prompt goes up and stays
    Frames(1);
    ASSERT_EQ(review->launched.size(), 1u);
    // Longer than the panel's 6 second delay, so the interstitial is already due and the open
    // prompt is what holds it back.
    Seconds(7);
    EXPECT_EQ(ads->interstitialShows, 0) << "not over the rating prompt";
    review->CompleteHeld();  // the player answers
    Frames(2);
    EXPECT_EQ(ads->interstitialShows, 1) << "it waited, then showed";
}

TEST_F(PanelInterstitialTest, TheFailedPanelShowsTheTargetStopsTheGameAndReportsTheFailure) {
    struct Case {
        int level;
        const char* target;
        const char* event;
        const char* debug;
    };
    // The target is the level's animal count: 19 % 7 + 1 = 6 and 6 % 7 + 1 = 7. The level number
    // is padded to three digits in both names.
    for (const Case& c : {Case{19, "6X", "levelNo_019__Fail", "Level_019__Fail"},
                          Case{6, "7X", "levelNo_006__Fail", "Level_006__Fail"}}) {
        Play(c.level);
        Obj("FailedPanel").SetActive(true);
        EXPECT_EQ(Get<Text>("FailStat1").text, c.target);
        EXPECT_EQ(eng().time.timeScale, 0);
        // The newest event is checked because the first case's events are still in the list.
        EXPECT_EQ(analytics->events.back().name, c.event);
        EXPECT_TRUE(Log::HasDebugLine(c.debug));
    }
}

}  // namespace
}  // namespace fw::testing
