// Reward codes 1 (revive), 3 (skip) and 5 (double reward), end to end: the scene's button asks for a
// video, the scripted ad service plays it and reports, the dispatch pays on the live instance.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdManager.h"
#include "backends/SimulatedAdNetwork.h"
#include "level/LevelTest.h"
#include "progress/MyGlobalValues.h"

namespace fw::testing {
namespace {

// The constructor marks a video as available for the tests that use the scripted service. In the
// offline test this shows that the network state, and not a missing video, stops the request.
class LevelRewardCodesTest : public LevelTest {
protected:
    LevelRewardCodesTest() { ads->rewardedAvailable = true; }
};

TEST_F(LevelRewardCodesTest, EachLevelCodePaysOnItsRewardReportAndTheReviveOnlyBeforeTheClose) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* button;
        int code;
        bool closeFirst;
        bool paid;
        std::function<bool()> wasPaid;
    };
    // One animal is eaten before the run ends, so the revive has a kill count to keep: the
    // AnimalKilled label must still read 1 afterwards.
    auto revive = [this] {
        Play(4);
        Obj("EatBtn").SetActive(true);
        Tap("EatBtn");
        gm().ReviveFun();
        // The revive panel comes up some time after ReviveFun; after 3.1 s it is shown and its
        // button can be tapped.
        Seconds(3.1f);
    };
    auto revived = [this] {
        return prefs().GetString(PrefKeys::Revive) == "Yes" && Shown("UiPanel") && !Shown("RevivePanel") &&
               Get<Text>("AnimalKilled").text == "1" && eng().time.timeScale == 1;
    };
    auto skip = [this] {
        Play(2);
        // Level 2 is played as the newest unlocked level, so skipping it must move both levelNo
        // and the unlock value from 2 to 3.
        prefs().SetInt(PrefKeys::Chapter1lvlunlock, 2);
    };
    auto skipped = [this] {
        return prefs().GetInt(PrefKeys::levelNo) == 3 && prefs().GetInt(PrefKeys::Chapter1lvlunlock) == 3 &&
               Shown("Level3");
    };
    auto win = [this] {
        Play(5);  // six animals: 600 coins
        gm().GameCompleteFun();
        Seconds(3.1f);
    };
    // The win's 600 coins paid a second time make 1200. This is the whole balance, so the wallet
    // must hold 0 when the case starts.
    auto doubled = [this] {
        return prefs().GetInt(PrefKeys::Money) == 1200 && Get<Text>("Stat3").text == "1200" &&
               !Shown("DoubleRewardBtn");
    };
    // The closed-first rows show how the codes differ: a close before the report cancels the
    // revive (paid is false), while the skip is still paid.
    const Case cases[] = {
        {"revive", revive, "ReviveVideoBtn", 1, false, true, revived},
        {"revive closed first", revive, "ReviveVideoBtn", 1, true, false, revived},
        {"skip", skip, "SkipBtn", 3, false, true, skipped},
        {"skip closed first", skip, "SkipBtn", 3, true, true, skipped},
        {"double reward", win, "DoubleRewardBtn", 5, false, true, doubled},
    };
    for (const Case& c : cases) {
        c.setUp();
        // The cases share one ad service, so its count restarts here and the check below means one
        // video for this tap.
        ads->rewardedShows = 0;
        ASSERT_TRUE(Tap(c.button)) << c.name;
        EXPECT_EQ(ads->rewardedShows, 1) << c.name;
        // The code waits in typeOfReward between the tap and the report, and must be back at 0
        // after the report whether or not it paid.
        EXPECT_EQ(AdManager::typeOfReward.get(), c.code) << c.name;
        if (c.closeFirst) ads->SendClosed();
        ads->SendRewarded();
        Frames(2);
        EXPECT_EQ(c.wasPaid(), c.paid) << c.name;
        EXPECT_EQ(AdManager::typeOfReward.get(), 0) << c.name;
    }
}

TEST_F(LevelRewardCodesTest, OfflineTheReviveButtonAsksForNothingAndTheCountdownGoesOn) {
    Play(1);
    gm().ReviveFun();
    Seconds(3.1f);
    eng().device.reachability = NetworkReachability::NotReachable;
    ASSERT_TRUE(Tap("ReviveVideoBtn"));
    EXPECT_EQ(ads->rewardedShows, 0);
    EXPECT_TRUE(Log::HasDebugLine("1    Reward"));
    // The limit is 5 s, so 5.1 s after the tap the countdown has run out and the run has failed.
    Seconds(kReviveTimeLimit + 0.1f);
    EXPECT_TRUE(Shown("FailedPanel"));
}

}  // namespace
}  // namespace fw::testing

namespace fw::testing {
namespace {

// The simulated network's ad covers the game as on a phone, so a revive video longer than the
// countdown still revives instead of failing behind the ad.
TEST_F(LevelRewardCodesTest, AReviveVideoLongerThanTheCountdownStillRevives) {
    SimulatedAdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    // The ad lasts 10 s against a 5 s countdown, so a countdown running on behind it would fail
    // halfway through.
    settings.adLengthSeconds = kReviveTimeLimit * 2;
    auto network = InstallSimulatedAds(eng(), settings);
    network->Init("test-key");
    Play(4);
    Seconds(0.5f);  // the first video loads
    ASSERT_TRUE(network->IsRewardedVideoAvailable());
    gm().ReviveFun();
    Seconds(3.1f);
    ASSERT_TRUE(Shown("RevivePanel"));
    ASSERT_TRUE(Tap("ReviveVideoBtn"));
    bool failedShown = false;
    // The predicate ends in false, so RunUntil goes on for the full 10.5 s. The |= latches the
    // flag, so a FailedPanel that came up briefly and was hidden again is still caught.
    eng().RunUntil([&] { return (failedShown |= Shown("FailedPanel")) && false; },
                   kReviveTimeLimit * 2 + 0.5f);
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "Yes");
    EXPECT_FALSE(failedShown);
}

}  // namespace
}  // namespace fw::testing
