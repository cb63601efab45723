/*
 * Drives the wolf showroom through its buttons and checks what is stored, shown and written on
 * screen. The fixture builds the real showroom but registers empty scenes for the places its
 * buttons lead to, so arriving there is just a change of scene name. Tests seed the preferences
 * before opening, because opening already changes some of them: it ends a trial, grants wolf 0 and
 * selects it. ExpectShowing then compares the screen with one wolf and its ownership after a step
 * or a purchase.
 */
#include "screens/Car_Selection.h"

#include "ads/AdManager.h"
#include "progress/PrefKeys.h"
#include "scenes/AnimalSelectionScene.h"
#include "settings/Vibrationscript.h"
#include "support/ScreenTest.h"

namespace {

using fw::campaign::kShowroomWolves;
using fw::campaign::kWolves;

class ShowroomTest : public fw::testing::ScreenTest {
protected:
    ShowroomTest() {
        eng().RegisterScene(fw::scenes::kAnimalSelectionScene, fw::scenes::BuildAnimalSelectionScene);
        RegisterEmpty(fw::scenes::kThemeLevelScene);
        RegisterEmpty(fw::scenes::kMainScene);
    }
    void OpenShowroom() { Open(fw::scenes::kAnimalSelectionScene); }
    // The instance belongs to the built scene, so call this only after OpenShowroom.
    Car_Selection& Room() { return *Car_Selection::instance; }
    int Selected() { return prefs().GetInt(PrefKeys::SelectedPlayerCarIndex); }
    int Coins() { return prefs().GetInt(PrefKeys::Money); }
    // Ownership is the value 1 under the wolf's key. Call this after any SetPrefs, which replaces
    // the store and drops what was written before.
    void Own(int wolf) { prefs().SetInt(PrefKeys::BuyCar(wolf), 1); }
    // The buttons and the model for the wolf on show, owned or not.
    void ExpectShowing(int wolf, bool owned) {
        // Ownership alone decides the four widgets: Play for an owned wolf, the purchase, trial
        // and price widgets for one not owned. A wolf on trial fits neither pattern, so the trial
        // test checks its widgets one by one.
        SCOPED_TRACE("wolf " + std::to_string(wolf) + (owned ? " owned" : " not owned"));
        EXPECT_EQ(Room().Car_NO, wolf);
        // Walks the whole roster, so a model left visible from the previous step fails as well as
        // a missing one.
        for (int i = 0; i < kShowroomWolves; ++i) EXPECT_EQ(Shown("Wolf" + std::to_string(i)), i == wolf);
        EXPECT_EQ(Shown("PlayButton"), owned);
        EXPECT_EQ(Shown("BuyButton"), !owned);
        EXPECT_EQ(Shown("TestDriveButton"), !owned);
        EXPECT_EQ(Shown("PricePanel"), !owned);
        EXPECT_EQ(Get<fw::Text>("PriceText").text, std::to_string(kWolves[wolf].price));
        EXPECT_FLOAT_EQ(Get<fw::Slider>("PowerBar").value(),
                        static_cast<float>(Room().Spacificaion1_value[wolf]));
        EXPECT_FLOAT_EQ(Get<fw::Slider>("HealthBar").value(),
                        static_cast<float>(Room().Spacificaion3_value[wolf]));
    }
};

TEST_F(ShowroomTest, OpeningEndsATrialAndSelectsWolfZeroWhateverWasSelected) {
    struct Case {
        const char* what;
        int stored;
    };
    // The roster's indices run from 0 to 5, so 9 and -1 name no wolf. They must be replaced before
    // anything uses them as an index.
    const Case cases[] = {
        {"an owned wolf", 3},
        {"a trial of a wolf not owned", 4},
        {"past the roster", 9},
        {"negative", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case keeps grants and selections of the previous one out.
        eng().SetPrefs(fw::MakeMemoryPrefStore());
        Own(3);
        Own(1);
        prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, c.stored);
        prefs().SetInt(PrefKeys::test, 1);
        OpenShowroom();
        EXPECT_EQ(prefs().GetInt(PrefKeys::test), 0);
        // Nothing above gave wolf 0 to the player, so the showroom itself has to grant it.
        EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(0)), 1);
        EXPECT_EQ(Selected(), 0);
        ExpectShowing(0, true);
        // Wolf 1, granted by level progress, shows without a badge like any owned wolf.
        const bool locked[kShowroomWolves] = {false, false, true, false, true, true};
        for (int i = 0; i < kShowroomWolves; ++i)
            EXPECT_EQ(Shown("Lock" + std::to_string(i)), locked[i]) << i;
    }
}

TEST_F(ShowroomTest, SteppingThroughTheRosterSelectsEachOwnedWolfShownAndNeverWraps) {
    Own(2);
    OpenShowroom();
    struct Step {
        const char* button;
        int shown;
        bool owned;
        int selected;
    };
    // The selection trails the wolf on show: it stays 0 while wolf 1 is shown, becomes 2 at the
    // owned wolf 2, and remains 2 while wolves 3, 4 and 5 pass by. Repeating a button at either
    // end must change nothing.
    const Step steps[] = {
        {"PrevButton", 0, true, 0},  // no wrap at the start
        {"NextButton", 1, false, 0}, {"NextButton", 2, true, 2},
        {"NextButton", 3, false, 2}, {"NextButton", 4, false, 2},
        {"NextButton", 5, false, 2}, {"NextButton", 5, false, 2},  // nor at the end
        {"PrevButton", 4, false, 2},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(Tap(s.button));
        ExpectShowing(s.shown, s.owned);
        EXPECT_EQ(Selected(), s.selected);
    }
}

TEST_F(ShowroomTest, BuyingNeedsTheWholePriceAndSelectsTheWolfBought) {
    OpenShowroom();
    Tap("NextButton");
    // One coin short, the closest refusal there is; the notice must name that difference of 1, and
    // neither balance nor ownership may move.
    prefs().SetInt(PrefKeys::Money, kWolves[1].price - 1);
    ASSERT_TRUE(Tap("BuyButton"));
    EXPECT_TRUE(fw::Log::HasDebugLine("Money < Car_Price"));
    ASSERT_TRUE(Shown("ShowroomNotice")) << "too few coins says so on screen";
    EXPECT_EQ(Get<fw::Text>("ShowroomNotice").text, "Not enough coins: 1 more needed");
    EXPECT_EQ(Coins(), kWolves[1].price - 1);
    EXPECT_NE(prefs().GetInt(PrefKeys::BuyCar(1)), 1);
    ExpectShowing(1, false);

    // Exactly the price is enough and leaves a balance of 0. The scene is not reopened, so the
    // buttons, the badge and the coin label must refresh in place.
    prefs().SetInt(PrefKeys::Money, kWolves[1].price);
    ASSERT_TRUE(Tap("BuyButton"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(1)), 1);
    EXPECT_EQ(Selected(), 1);
    ExpectShowing(1, true);
    EXPECT_FALSE(Shown("Lock1"));
    EXPECT_EQ(Get<fw::Text>("CoinsLabel").text, "0");
    ASSERT_TRUE(Shown("ShowroomNotice"));
    EXPECT_EQ(Get<fw::Text>("ShowroomNotice").text, "Timber Wolf joins your pack!");
    Seconds(4);
    EXPECT_FALSE(Shown("ShowroomNotice")) << "the message goes after a few seconds";
}

TEST_F(ShowroomTest, APaidTrialSelectsTheWolfOnShowWithoutOwningIt) {
    OpenShowroom();
    for (int i = 0; i < 3; ++i) Tap("NextButton");
    // The ad has to be available before the tap. The tap notes which reward is pending, and the
    // grant is checked once SendRewarded has reported it.
    ads->rewardedAvailable = true;
    ASSERT_TRUE(Tap("TestDriveButton"));
    EXPECT_EQ(AdManager::typeOfReward, 7);
    ads->SendRewarded();
    EXPECT_EQ(prefs().GetInt(PrefKeys::test), 1);
    EXPECT_EQ(Selected(), 3);
    // The trial sets the selection but not the ownership key, which is why the lock badge stays
    // while Play appears.
    EXPECT_NE(prefs().GetInt(PrefKeys::BuyCar(3)), 1);
    EXPECT_TRUE(Shown("Lock3"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_TRUE(Shown("PlayButton"));
    // The wolf is still for sale: its offer and price stay beside the notice of what was granted.
    EXPECT_TRUE(Shown("TestDriveButton"));
    EXPECT_TRUE(Shown("PricePanel"));
    EXPECT_EQ(Get<fw::Text>("ShowroomNotice").text, "Red Wolf is yours for one level");
}

TEST_F(ShowroomTest, PlayShowsTheOverlayWithAPulseAndBackReturnsToTheMenuAfterTwoSeconds) {
    OpenShowroom();
    // This status is a static string, not a bool, and outlives a scene. It is set by hand because
    // the real menu is never opened here.
    Vibrationscript::vibrationStatus = "true";
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_EQ(haptics->heavyImpacts(), 1);
    EXPECT_TRUE(
        eng().RunUntil([&] { return eng().activeSceneName() == fw::scenes::kThemeLevelScene; }, 3.5f));

    OpenShowroom();
    // Time is stopped first to show that Back sets it running again.
    eng().time.timeScale = 0;
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_EQ(eng().time.timeScale, 1);
    // The two checks bracket the delay: still in the showroom at 1.9 s, in the menu by 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(eng().activeSceneName(), fw::scenes::kAnimalSelectionScene);
    Seconds(0.2f);
    EXPECT_EQ(eng().activeSceneName(), fw::scenes::kMainScene);
}

}  // namespace
