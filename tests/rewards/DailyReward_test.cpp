/*
 * Checks the daily reward on the real main menu scene with a scripted clock, ad service and pref
 * store. A test sets the clock or the store, opens the menu, looks at the panel and its day
 * markers, claims through the buttons, and then reads the coins, the day and the stored claim
 * time. MyDay counts the days already claimed in the week, 0 to 6, so the day on offer is MyDay +
 * 1. The second fixture follows the coin burst, which pays first and closes the panel some frames
 * later.
 */
#include "rewards/DailyReward.h"

#include <string>

#include "ads/AdManager.h"
#include "engine/AudioSource.h"
#include "progress/PrefKeys.h"
#include "rewards/CoinCollector.h"
#include "scenes/MainMenuScene.h"
#include "settings/Vibrationscript.h"
#include "support/ScreenTest.h"

namespace {

using fw::LocalDateTime;

class DailyRewardTest : public fw::testing::ScreenTest {
protected:
    DailyRewardTest() {
        // The menu is the scene the game itself builds, so the tests go through its own buttons,
        // day markers and reward table.
        eng().RegisterScene(fw::scenes::kMainScene, fw::scenes::BuildMainMenuScene);
        RegisterEmpty(fw::scenes::kAnimalSelectionScene);
    }
    // Opens the menu and lets its first check read the clock.
    void OpenMenu() {
        eng().LoadSceneNow(fw::scenes::kMainScene);
        Frames(3);
    }
    DailyReward& Daily() { return *DailyReward::instance; }
    bool PanelOpen() { return Shown("DailyRewardPanel"); }
    int Coins() { return prefs().GetInt(PrefKeys::Money); }
    int MyDay() { return prefs().GetInt(PrefKeys::MyDay); }
    // Marked as due: the due marker of that day (1 to 7) is up and no later one is.
    bool Due(int day) { return Obj("Day" + std::to_string(day)).FindChild("Due")->activeSelf(); }
    bool Claimed(int day) { return Obj("Day" + std::to_string(day)).FindChild("Claimed")->activeSelf(); }
    void Claim() {
        // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling
        // test goes on.
        ASSERT_TRUE(Tap("ClaimButton"));
        Frames(2);  // the check stores the claim's time and date
    }
    // Plays on with the screen open while the local clock keeps pace with game time.
    void Live(int seconds, int step = 10) {
        // The clock and the game move by the same step, so the countdown and the calendar stay in
        // line. Steps of 10 s make a day 8640 frames.
        for (int t = 0; t < seconds; t += step) {
            clock->Advance(step);
            Frames(1, static_cast<float>(step));
        }
    }
    int CollectSounds() { return Get<fw::AudioSource>("DailyReward").playCount(); }
};

TEST_F(DailyRewardTest, FirstLaunchOpensOnDayOneAndAClaimPaysItAndStoresTheClaimsTimeAndDate) {
    // Single-digit parts show the padding: the time is stored as 08:07:06, while the date, kept as
    // a number, loses its leading zero.
    clock->Set({2024, 3, 5, 8, 7, 6});
    OpenMenu();
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Due(1));
    EXPECT_FALSE(Due(2));
    EXPECT_FALSE(Claimed(1));

    Claim();
    EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[0]);
    EXPECT_EQ(MyDay(), 1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(CollectSounds(), 1);
    EXPECT_EQ(prefs().GetString(PrefKeys::timer), "08:07:06");
    EXPECT_EQ(prefs().GetInt(PrefKeys::date), 3052024);  // MMddyyyy as a number: seven digits in March
    EXPECT_TRUE(fw::Log::HasDebugLine("REWARD GAIN"));
}

TEST_F(DailyRewardTest, AWeekOfDailyVisitsPaysDaysOneToSevenThenStartsOverAtDayOne) {
    OpenMenu();
    int paid = 0;
    // The eighth visit shows the wrap: (8 - 1) % 7 + 1 = 1, so day one is due again. After day
    // seven MyDay is 7 % 7 = 0.
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE("visit of day " + std::to_string(day));
        // The panel is already open from the last OpenMenu; this sets the time of the claim to
        // noon.
        clock->Set({2024, 6, 14 + day, 12, 0, 0});
        ASSERT_TRUE(PanelOpen());
        const int due = (day - 1) % 7 + 1;
        EXPECT_TRUE(Due(due));
        for (int before = 1; before < due; ++before) EXPECT_TRUE(Claimed(before));
        Claim();
        paid += fw::scenes::kDailyCoins[due - 1];
        EXPECT_EQ(Coins(), paid);
        EXPECT_EQ(MyDay(), due % 7);

        clock->Advance(3 * 3600);  // back later the same day: nothing due
        OpenMenu();
        EXPECT_FALSE(PanelOpen());
        clock->Set({2024, 6, 15 + day, 9, 0, 0});  // and the next morning
        OpenMenu();
    }
}

TEST_F(DailyRewardTest, DatesCompareInCalendarOrderNotInDigitOrder) {
    struct Case {
        LocalDateTime claim, open;
        bool opens;
    };
    const Case cases[] = {
        {{2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 0, 30, 0}, true},  // 12312023 > 1012024 as numbers
        {{2024, 9, 30, 10, 0, 0}, {2024, 10, 1, 9, 0, 0}, true},   // 9302024 < 10012024, still a day later
        {{2024, 2, 28, 10, 0, 0}, {2024, 2, 29, 9, 0, 0}, true},
        {{2024, 6, 15, 10, 0, 0}, {2024, 6, 15, 23, 59, 0}, false},  // same day
        {{2024, 6, 15, 10, 0, 0}, {2024, 6, 14, 23, 0, 0}, false},   // clock set back
        {{2024, 1, 1, 10, 0, 0}, {2023, 12, 31, 23, 0, 0}, false},   // set back across the year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fw::FormatClockReading(c.claim) + " then " + fw::FormatClockReading(c.open));
        // The first launch opens the panel whatever the date, so Claim can store the case's date
        // through the game's own code.
        eng().SetPrefs(fw::MakeMemoryPrefStore());  // a first launch, claimed at once
        clock->Set(c.claim);
        OpenMenu();
        Claim();
        clock->Set(c.open);
        OpenMenu();
        EXPECT_EQ(PanelOpen(), c.opens);
        // The load brings a new DailyReward, so dayCount shows the openings since then: one if the
        // panel came up, otherwise none.
        EXPECT_EQ(Daily().dayCount, c.opens ? 1 : 0);
    }
}

TEST_F(DailyRewardTest, ReopenedOnTheSameDayTheCountdownRunsFromWhatIsLeft) {
    clock->Set({2024, 6, 15, 12, 0, 0});
    OpenMenu();
    Claim();
    clock->Set({2024, 6, 15, 18, 0, 0});
    OpenMenu();
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Daily()._timerIsReady);
    // The countdown starts at 86399 s, one second less than a day. Six hours take off 21600, which
    // leaves 64799 and a bar at about 0.75.
    EXPECT_EQ(Daily()._remainingTime, 86399 - 6 * 3600);
    EXPECT_NEAR(Daily()._value, (86399.0 - 21600.0) / 86399.0, 1e-5);
}

TEST_F(DailyRewardTest, AScreenLeftOpenForADayOpensThePanelOnceWhenTheCountdownRunsOut) {
    OpenMenu();
    Claim();
    const int openings = Daily().dayCount;
    // Stops about 19 s before the end of the countdown; the next 60 s carry it past the end.
    Live(86380);
    EXPECT_FALSE(PanelOpen());
    Live(60);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Daily().dayCount, openings + 1);
    // Another hour on the open screen must not count a second opening.
    Live(3600);
    EXPECT_EQ(Daily().dayCount, openings + 1);
}

TEST_F(DailyRewardTest, ACountdownThatEndsOnAClockSetBackStopsAndWaitsForALaterStart) {
    OpenMenu();
    Claim();
    clock->AdvanceDays(-2);
    // 8640 frames of 10 s are 86400 s of game time, just over the countdown's 86399, while the
    // clock still shows a date before the claim.
    Frames(8640, 10);  // a day of game time with the clock held two days back
    Frames(2);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Daily()._timerIsReady);
    // Two days back and three forward is one day after the claim, so the next start finds a reward
    // due.
    clock->AdvanceDays(3);
    OpenMenu();
    EXPECT_TRUE(PanelOpen());
}

TEST_F(DailyRewardTest, ADoubledClaimPaysTwiceAndOffersTheSameDayAgain) {
    // Vibration starts out unset, so the one impact checked below depends on this screen having
    // switched it on.
    Vibrationscript::vibrationStatus = "";
    OpenMenu();
    Daily().rewards[0].rewardAmount = 50;
    ads->rewardedAvailable = true;
    ASSERT_TRUE(Tap("DoubleRewardButton"));
    ASSERT_EQ(ads->rewardedShows, 1);
    ads->SendClosed();  // the close may come first: code 2 still pays
    ads->SendRewarded();
    Frames(2);
    // The 50 coins are paid twice, and MyDay stays at 0, so day one is offered again. The claim
    // time is stored all the same.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(MyDay(), 0);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(haptics->heavyImpacts(), 1);  // the settings on this screen switched vibration on
    EXPECT_EQ(AdManager::typeOfReward, 0);
    EXPECT_EQ(prefs().GetString(PrefKeys::timer), "12:00:00");

    // Still on the screen a day later: the same day is offered, and a plain claim pays it plainly.
    Live(86420);
    ASSERT_TRUE(PanelOpen());
    Claim();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(MyDay(), 1);
}

TEST_F(DailyRewardTest, ClicksInQuickSuccessionClaimTheDayOnce) {
    struct Case {
        const char* first;
        const char* second;
        int framesBetween;  // 1 to 3 frames at 60 a second: 16 to 50 ms
    };
    const Case cases[] = {
        {"ClaimButton", "ClaimButton", 1},        {"TapToContinue", "TapToContinue", 2},
        {"TapToContinue", "ClaimButton", 1},      {"TapToContinue", "DoubleRewardButton", 3},
        {"ClaimButton", "DoubleRewardButton", 1},
    };
    // The second tap comes while the first claim may still be closing the panel. Whichever buttons
    // are paired, the day's coins may be paid once and MyDay may move on once.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        eng().SetPrefs(fw::MakeMemoryPrefStore());
        OpenMenu();
        ads->rewardedAvailable = true;
        ASSERT_TRUE(Tap(c.first));
        Frames(c.framesBetween, 1.0f / 60);
        Tap(c.second);  // may be hidden by then: a tap on nothing is fine
        // Reports a reward even if the second tap asked for no video, so a leftover report must
        // not pay either.
        ads->SendRewarded();
        Frames(3);
        EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[0]);
        EXPECT_EQ(MyDay(), 1);
    }
}

TEST_F(DailyRewardTest, TheThreeWaysToClaimAreNamedForWhatFollowsThem) {
    OpenMenu();
    // Reads the text a player sees on the button, so the three captions can be compared with each
    // other.
    auto caption = [&](const char* button) {
        return Obj(button).FindChild("Label")->GetComponent<fw::Text>()->text;
    };
    const std::string claim = caption("ClaimButton"), collect = caption("TapToContinue"),
                      twice = caption("DoubleRewardButton");
    EXPECT_NE(claim, collect);
    EXPECT_NE(claim, twice);
    EXPECT_NE(collect, twice);
    EXPECT_NE(claim.find("Close"), std::string::npos) << claim;
    EXPECT_NE(collect.find("Coins"), std::string::npos) << collect;
}

TEST_F(DailyRewardTest, DaySevenIsFollowedByDayOneAndATruckDayPaysNothingButStillAdvances) {
    prefs().SetString(PrefKeys::timer, "09:00:00");
    prefs().SetInt(PrefKeys::date, 6142024);
    // Six days claimed, the last on 14 June, the day before the fixture's clock, so day seven is
    // due.
    prefs().SetInt(PrefKeys::MyDay, 6);
    OpenMenu();
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Due(7));
    Claim();
    EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[6]);
    EXPECT_EQ(MyDay(), 0);

    clock->AdvanceDays(1);
    // The scene is loaded directly because OpenMenu would also run its frames. The reward type
    // must change before the first check opens the panel.
    eng().LoadSceneNow(fw::scenes::kMainScene);
    Daily().rewards[0].rewardType = MyEnum::TRUCK;
    Frames(3);
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Due(1));
    Claim();
    // The balance is still day seven's coins, while MyDay has gone from 0 to 1: a truck day counts
    // as claimed without paying.
    EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[6]);
    EXPECT_EQ(MyDay(), 1);
    EXPECT_EQ(prefs().GetString(PrefKeys::timer), "12:00:00");
}

TEST_F(DailyRewardTest, JunkInTheStoreNeverLocksTheCalendar) {
    struct Case {
        const char* what;
        const char* timer;
        int date;
        int myDay;
        int dueDay;  // 1 to 7
    };
    // In the first two rows the date is the clock's own day, so a readable time would leave
    // nothing due; the panel opens because the timer cannot be read. A broken time or date keeps
    // the day, so 2 leads to day 3, while a MyDay outside the week starts over at day 1.
    const Case cases[] = {
        {"a timer that is no time", "tea time", 6152024, 2, 3},
        {"an hour past the clock", "25:00:00", 6152024, 2, 3},
        {"a date of month 99", "12:00:00", 99999999, 2, 3},
        {"no date at all", "12:00:00", 0, 2, 3},
        {"a negative date", "12:00:00", -6152024, 2, 3},
        {"a day past the week", "12:00:00", 6142024, 9, 1},
        {"a negative day", "12:00:00", 6142024, -3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng().SetPrefs(fw::MakeMemoryPrefStore());
        prefs().SetString(PrefKeys::timer, c.timer);
        prefs().SetInt(PrefKeys::date, c.date);
        prefs().SetInt(PrefKeys::MyDay, c.myDay);
        OpenMenu();
        ASSERT_TRUE(PanelOpen());
        EXPECT_TRUE(Due(c.dueDay));
        Claim();
        EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[c.dueDay - 1]);
        EXPECT_EQ(MyDay(), c.dueDay % 7);
        // The claim replaces the bad timer with a proper time, so the store is mended after one
        // visit.
        EXPECT_EQ(prefs().GetString(PrefKeys::timer), "12:00:00");
    }
}

// ---- The coin burst

class CoinBurstTest : public DailyRewardTest {
protected:
    CoinBurstTest() { OpenMenu(); }  // a first launch: the panel is open
    fw::Object& Spawner() { return Obj("CoinSpawner"); }
    void PlaceCoins(int n) {
        // The coins are put under the spawner by hand, so a test controls how many are there
        // before the burst adds its own.
        for (int i = 0; i < n; ++i) {
            eng().Instantiate(Daily().coinTemplate, &Spawner(), "Placed" + std::to_string(i));
        }
    }
    // Returns the number of the frame in which the panel closed, counted from 1, or -1 if it is
    // still open after 50.
    int FramesUntilClosed() {
        for (int f = 1; f <= 50; ++f) {
            Frames(1);
            if (!PanelOpen()) return f;
        }
        return -1;
    }
};

TEST_F(CoinBurstTest, NPlacedCoinsTakeNPlusTwoFramesBeforeThePanelCloses) {
    for (int n : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(n) + " coins placed");
        // The earlier round closed the panel, so an empty store and a new load are needed to open
        // it again.
        eng().SetPrefs(fw::MakeMemoryPrefStore());
        OpenMenu();
        PlaceCoins(n);
        Daily().StartCoinBurst();
        // The burst adds one coin of its own during the call. With 3 placed there are 4 children
        // at once, and the panel closes after 3 + 2 = 5 frames.
        EXPECT_EQ(Spawner().childCount(), static_cast<std::size_t>(n + 1));
        EXPECT_EQ(FramesUntilClosed(), n + 2);
        EXPECT_FALSE(Shown("RewardContent"));
    }
}

TEST_F(CoinBurstTest, ACoinFliesTowardTheCounterAndIsGoneAfterOneSecondWhereverItIs) {
    fw::Object& counter = eng().CreateObject("FarCounter");
    counter.SetPosition({1000, 0, 0});
    fw::Object& coin = eng().CreateObject("LooseCoin");
    coin.AddComponent<CoinCollector>().coinsBar = counter.GetHandle();
    fw::ObjectHandle handle = coin.GetHandle();
    Seconds(0.9f);
    // The handle turns false once its coin is destroyed, which is how the test sees the removal.
    // At 0.9 s the coin is still there and at 1.1 s it is gone, although it had not reached the
    // counter at the first check.
    ASSERT_TRUE(handle);
    EXPECT_GT(handle->position().x, 500);  // slowing as it nears: well on its way, not there
    EXPECT_LT(handle->position().x, 1000);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(CoinBurstTest, TheTapToContinueClaimsAndReleasesTheCoinsBeforeClosing) {
    Obj("CoinsLabel").SetPosition({100000, 0, 0});
    PlaceCoins(2);
    ASSERT_TRUE(Tap("TapToContinue"));
    // The coins and the day are booked by the tap itself, before a frame has run, while the panel
    // is still open for the burst.
    EXPECT_EQ(Coins(), fw::scenes::kDailyCoins[0]);
    EXPECT_EQ(MyDay(), 1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(CollectSounds(), 1);
    // Two placed coins take 2 + 2 = 4 frames.
    EXPECT_EQ(FramesUntilClosed(), 4);
    // Closing the panel stopped the flights and the removals still pending under it.
    Seconds(2);
    // Two placed coins and the burst's own make three. They are still there after 2 s, although a
    // coin in flight is removed after one.
    EXPECT_EQ(Spawner().childCount(), 3u);
}

}  // namespace
