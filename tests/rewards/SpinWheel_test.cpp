/*
 * Drives the prize wheel through the main menu's own buttons and checks what it pays, when the
 * free spin returns and what happens when the player leaves mid-spin. OpenWheel loads the menu and
 * listens to the wheel; each ended spin adds its segment's coins to wins, and the tests compare
 * that sum with the money in the prefs. A test that counts spins over several openings must
 * therefore clear both the list and the balance.
 */
#include "rewards/SpinWheel.h"

#include "ads/AdManager.h"
#include "progress/PrefKeys.h"
#include "scenes/MainMenuScene.h"
#include "settings/Vibrationscript.h"
#include "support/ScreenTest.h"

namespace {

class SpinWheelTest : public fw::testing::ScreenTest {
protected:
    SpinWheelTest() {
        eng().RegisterScene(fw::scenes::kMainScene, fw::scenes::BuildMainMenuScene);
        RegisterEmpty(fw::scenes::kAnimalSelectionScene);
        wins.clear();
    }
    void OpenWheel() {
        Open(fw::scenes::kMainScene);
        ASSERT_TRUE(Tap("WheelButton"));
        Frames(1);
        // The menu is loaded anew by each call, so the listener has to be added to the new wheel.
        // It turns the segment index into the coins that segment pays.
        Wheel().onSpinEnded.AddListener(
            [this](int i) { wins.push_back(Wheel().segments[static_cast<std::size_t>(i)].coins); });
    }
    fw::PrizeWheel& Wheel() { return Get<fw::PrizeWheel>("Wheel"); }
    int Coins() { return prefs().GetInt(PrefKeys::Money); }
    int Won() {
        int sum = 0;
        for (int w : wins) sum += w;
        return sum;
    }
    void WaitForTheWheel() {
        // Fails after 10 seconds instead of hanging if the wheel never stops.
        ASSERT_TRUE(eng().RunUntil([&] { return !Wheel().spinning(); }, 10));
    }
    std::vector<int> wins;
};

TEST_F(SpinWheelTest, TheFreeSpinPaysItsPrizeAndComesBackAfterTwentyFourHours) {
    clock->Set({2024, 12, 31, 20, 0, 0});
    OpenWheel();
    ASSERT_TRUE(Shown("FreeSpinButton"));
    ASSERT_TRUE(Tap("FreeSpinButton"));
    // The stamp is written at the press, not when the wheel stops, so the 24 hours run from the
    // press.
    EXPECT_EQ(prefs().GetString(SpinWheel::kFreeSpinKey), "2024-12-31 20:00:00");
    Frames(1);
    EXPECT_FALSE(Shown("FreeSpinButton"));
    EXPECT_EQ(Coins(), 0);  // paid when the wheel stops
    WaitForTheWheel();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Coins(), wins[0]);
    EXPECT_EQ(Get<fw::Text>("PrizeText").text, "+" + std::to_string(wins[0]));
    EXPECT_EQ(haptics->heavyImpacts(), 1);  // the menu's settings switched vibration on

    struct Later {
        fw::LocalDateTime at;
        bool due;
    };
    // Counted from 20:00:00 on 31 December, the first reading is 23:59:59 later and the second
    // exactly 24 hours. A reading before the stamp does not make the spin due.
    const Later laters[] = {
        {{2025, 1, 1, 19, 59, 59}, false},  // a new date is not enough
        {{2025, 1, 1, 20, 0, 0}, true},
        {{2024, 12, 30, 20, 0, 0}, false},  // clock set back
    };
    for (const auto& l : laters) {
        clock->Set(l.at);
        Frames(1);
        EXPECT_EQ(Shown("FreeSpinButton"), l.due) << fw::FormatClockReading(l.at);
    }
}

TEST_F(SpinWheelTest, AnUnreadableStampLeavesTheFreeSpinDue) {
    // Besides plain junk, these include near misses: a month 13, a time without seconds and a year
    // with a sign.
    for (const char* junk :
         {"", "yesterday", "2024-13-01 10:00:00", "2024-06-15 10:00", "-024-06-15 10:00:00"}) {
        prefs().SetString(SpinWheel::kFreeSpinKey, junk);
        OpenWheel();
        EXPECT_TRUE(Shown("FreeSpinButton")) << junk;
    }
}

TEST_F(SpinWheelTest, SpinNowPaysThroughARewardedVideoAndAPaidSpinWaitsForAFreeOneToEnd) {
    OpenWheel();
    // Set after the menu has opened, because opening it switches vibration on.
    Vibrationscript::vibrationStatus = "false";
    ads->rewardedAvailable = true;
    ASSERT_TRUE(Tap("FreeSpinButton"));
    // Half a second in, the free spin is still turning, so the paid one has to queue.
    Frames(30);
    ASSERT_TRUE(Tap("SpinNowButton"));
    EXPECT_EQ(AdManager::typeOfReward, 6);
    ads->SendRewarded();
    // The pending reward is cleared once it has been handed out.
    EXPECT_EQ(AdManager::typeOfReward, 0);
    // One wait covers both spins, as no frame between them finds the wheel at rest.
    WaitForTheWheel();  // the paid spin starts the moment the free one stops
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(Coins(), Won());
    EXPECT_EQ(haptics->heavyImpacts(), 0);
}

}  // namespace

// An earned spin pays even when the player leaves before the wheel stops: the panel closed, or Play.
TEST_F(SpinWheelTest, AnEarnedSpinPaysWhateverThePlayerDoesNext) {
    struct Case {
        const char* name;
        bool paidSpin;      // a video's spin on top of the free one, queued behind it
        const char* leave;  // the button pressed mid-spin
    };
    const Case cases[] = {
        {"free, closed", false, "WheelClose"},
        {"free, play", false, "PlayButton"},
        {"free and paid, closed", true, "WheelClose"},
        {"free and paid, play", true, "PlayButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt(PrefKeys::Money, 0);
        // Makes the free spin due again after the case before used it.
        prefs().SetString(SpinWheel::kFreeSpinKey, "");
        wins.clear();
        OpenWheel();
        ads->rewardedAvailable = true;
        ASSERT_TRUE(Tap("FreeSpinButton"));
        Frames(10);
        if (c.paidSpin) {
            ASSERT_TRUE(Tap("SpinNowButton"));
            ads->SendRewarded();
        }
        ASSERT_TRUE(Tap(c.leave));
        // Play's loading screen unloads the menu well before the wheel would stop.
        ASSERT_TRUE(eng().RunUntil([&] { return !eng().Find("Wheel", true) || !Shown("WheelPanel"); }, 3.5f));
        Frames(1);
        // Each earned spin must report its end, including a paid one that was still queued when
        // the player left.
        EXPECT_EQ(wins.size(), c.paidSpin ? 2u : 1u);
        EXPECT_EQ(Coins(), Won());
        // Without this, a spin that won and paid nothing would satisfy the comparison above.
        EXPECT_GT(Coins(), 0);
    }
}
