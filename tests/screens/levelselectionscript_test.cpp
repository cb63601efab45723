/*
 * Checks how the level list turns the stored counter Chapter1lvlunlock into button looks, a scroll
 * page, a wolf grant and the campaign ending. OpenWith stores a counter, loads the scene and runs
 * one frame; the cases then inspect the scene or act on it through taps, simulated touches and the
 * skip reward handler. Buttons and counter are zero-based, so 29 is the thirtieth level and 30
 * means that it has been won. Preferences outlive a reload within a case, so the order of OpenWith
 * calls matters.
 */
#include "screens/levelselectionscript.h"

#include <optional>

#include "ads/AdManager.h"
#include "engine/TouchInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "progress/PrefKeys.h"
#include "scenes/ThemeLevelScene.h"
#include "settings/Vibrationscript.h"
#include "support/ScreenTest.h"
#include "support/WriteLogPrefStore.h"

namespace {

using fw::Color;
using fw::Object;

enum class Look { Locked, Current, Completed };

const char* Name(Look l) {
    return l == Look::Locked ? "locked" : l == Look::Current ? "current" : "completed";
}

class LevelSelectionTest : public fw::testing::ScreenTest {
protected:
    LevelSelectionTest() {
        auto store = std::make_unique<fw::testing::WriteLogPrefStore>();
        // Keep the raw pointer before the move: the engine takes ownership of the store, and the
        // tests still need its write log.
        writes = store.get();
        eng().SetPrefs(std::move(store));
        eng().RegisterScene(fw::scenes::kThemeLevelScene, fw::scenes::BuildThemeLevelScene);
        RegisterEmpty(fw::scenes::kAnimalSelectionScene);
    }
    // Opens the screen with the counter stored as given (nothing stored when empty); the scroll bar
    // starts off 0 so that every position the screen sets is visible.
    void OpenWith(std::optional<int> counter) {
        if (counter) prefs().SetInt(PrefKeys::Chapter1lvlunlock, *counter);
        eng().LoadSceneNow(fw::scenes::kThemeLevelScene);
        // This must happen between the load and the first frame. 0.3 is none of the page positions
        // 0, 0.5 and 1, so a screen that failed to place the bar would be noticed.
        Scroll().SetValue(0.3f);
        Frames(1);
    }
    fw::Scrollbar& Scroll() { return Get<fw::Scrollbar>("LevelList"); }
    int Counter() { return prefs().GetInt(PrefKeys::Chapter1lvlunlock); }
    levelselectionscript& Screen() { return *levelselectionscript::instance; }

    // Checks every element of the table of looks on button `i`.
    void ExpectLook(int i, Look look) {
        // Parts are found by child index, so reordering the children of a level button or its
        // panel breaks these checks even when the screen looks the same.
        Object& button = Obj("Level" + std::to_string(i));
        Object& panel = *button.GetChild(2);
        const bool open = look != Look::Locked, current = look == Look::Current;
        // The pairing runs against the names: the current level's labels take Unselectedcolor and
        // a completed level's take selectedcolor.
        const Color label = look == Look::Locked ? Color{0.5f, 0.5f, 0.5f, 1}
                            : current            ? Screen().Unselectedcolor
                                                 : Screen().selectedcolor;
        SCOPED_TRACE(std::string("level ") + std::to_string(i) + " " + Name(look));
        EXPECT_EQ(Obj("Lock" + std::to_string(i)).activeSelf(), !open);
        EXPECT_EQ(button.GetComponent<fw::Button>()->interactable, open);
        EXPECT_EQ(button.GetChild(1)->activeSelf(), current);
        EXPECT_TRUE(panel.activeSelf());
        // A completed level loses only the panel's image. The panel object stays active, because
        // its label is a child and would vanish with it.
        EXPECT_EQ(panel.GetComponent<fw::Image>()->enabled(), look != Look::Completed);
        EXPECT_TRUE(panel.GetChild(0)->activeSelf());
        EXPECT_EQ(panel.GetChild(2)->activeSelf(), current);
        EXPECT_EQ(panel.GetChild(3)->activeSelf(), current);
        EXPECT_EQ(panel.GetChild(0)->GetComponent<fw::Text>()->color, label);
        EXPECT_EQ(panel.GetChild(1)->GetComponent<fw::Text>()->color, label);
    }
    // With a counter of 2, levels 0 and 1 are completed, level 2 is current and the rest are
    // locked.
    void ExpectLooks(int current) {
        for (int i = 0; i < fw::scenes::kLevelButtons; ++i)
            ExpectLook(i, i < current ? Look::Completed : i == current ? Look::Current : Look::Locked);
    }
    fw::testing::WriteLogPrefStore* writes = nullptr;
};

TEST_F(LevelSelectionTest, OpeningShowsTheStoredProgressScrolledToItsTheme) {
    struct Case {
        std::optional<int> stored;
        int counter;  // after the screen opened
        float scroll;
    };
    // Ten levels share a page: 9 stays at 0, 10 moves to 0.5 and 20 goes to the end. Counters past
    // the last level, such as 30 and 35, are stored back as 29. The entry without a stored value
    // must come first, since later entries leave a counter behind in the same preferences.
    const Case cases[] = {
        {std::nullopt, 0, 0}, {2, 2, 0},       {9, 9, 0},       {10, 10, 0.5f},  {19, 19, 0.5f},
        {20, 20, 0.99f},      {29, 29, 0.99f}, {30, 29, 0.99f}, {35, 29, 0.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("nothing")));
        OpenWith(c.stored);
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_NEAR(Scroll().value(), c.scroll, 0.01f);
        ExpectLooks(c.counter);
        Seconds(1);
        // The last page is first placed at about 0.99 and reaches 1 only after settling, hence the
        // looser check before this one.
        EXPECT_FLOAT_EQ(Scroll().value(), c.scroll > 0.9f ? 1.0f : c.scroll) << "and rests on its page";
        EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
    }
}

TEST_F(LevelSelectionTest, TheWheelSwipesAndBarDragsTurnWholePagesNamedForTheirThemes) {
    OpenWith(0);
    auto touch = std::make_shared<fw::PointerTouchInput>();
    eng().services.touch = touch;
    auto settle = [&] { Seconds(1); };
    // Only the direction counts, not the number of notches: a step below scrolls by 2 and still
    // moves a single page, from 1 to 0.5.
    auto wheel = [&](float notches) {
        eng().input.AddScroll(notches);
        settle();
    };
    // Press, move and release each get an engine frame of their own, so the screen sees a gesture
    // rather than a jump. The extra NextFrame is needed because settling never advances the touch
    // input. A positive dx goes back a page.
    auto swipe = [&](float dx) {
        touch->PointerDown(0, {640, 300});
        touch->NextFrame();
        Frames(1);
        touch->PointerMove(0, {640 + dx, 300});
        touch->NextFrame();
        Frames(1);
        touch->PointerUp(0, {640 + dx, 300});
        touch->NextFrame();
        Frames(1);
        touch->NextFrame();
        settle();
    };
    // The steps build on each other: each starts on the page where the previous one came to rest,
    // so inserting or reordering one changes the expected values after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        float rests;
    } steps[] = {
        {"wheel down: the next page", [&] { wheel(-1); }, 0.5f},
        {"wheel down again", [&] { wheel(-1); }, 1},
        {"past the last page: stays", [&] { wheel(-1); }, 1},
        {"swipe right: the page before", [&] { swipe(200); }, 0.5f},
        {"a small drag is no swipe", [&] { swipe(20); }, 0.5f},
        {"swipe left: the next page", [&] { swipe(-200); }, 1},
        {"wheel up", [&] { wheel(2); }, 0.5f},
        {"the bar let go near a third of the way: the nearest page",
         [&] {
             touch->PointerDown(0, {640, 40});
             touch->NextFrame();
             Frames(1);
             // The thumb moves while the pointer is down. On release, 0.3 is 0.2 away from the
             // middle page and 0.3 away from the first, so the list settles at 0.5.
             Scroll().SetValue(0.3f);  // the thumb dragged
             touch->PointerUp(0, {640, 40});
             touch->NextFrame();
             Frames(1);
             touch->NextFrame();
             settle();
         },
         0.5f},
        {"set half-way from outside: never rests there",
         [&] {
             // No pointer is involved here. 0.2 is nearer to 0 than to 0.5, so the list returns to
             // the first page.
             Scroll().SetValue(0.2f);
             settle();
         },
         0},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_FLOAT_EQ(Scroll().value(), st.rests);
    }
    // Titles number the levels from 1, while the button objects are numbered from 0.
    EXPECT_EQ(Get<fw::Text>("Theme1Title").text, "Forest  \u00B7  Levels 1\u201310");
    EXPECT_EQ(Get<fw::Text>("Theme3Title").text, "Marsh  \u00B7  Levels 21\u201330");
    prefs().SetInt(PrefKeys::Money, 450);
    OpenWith(0);
    EXPECT_EQ(Get<fw::Text>("CoinsLabel").text, "450") << "a coin counter beside the levels";
}

TEST_F(LevelSelectionTest, TheListOpenedAfterTheLastLevelWasWonShowsTheEndingOnce) {
    prefs().SetInt(PrefKeys::Money, 4200);
    prefs().SetInt(PrefKeys::BuyCar(2), 1);
    OpenWith(30);  // the thirtieth level just won
    EXPECT_TRUE(Shown("CampaignEnding"));
    EXPECT_EQ(Get<fw::Text>("EndingTotals").text, "4200 coins   \u00B7   2 of 6 wolves in the pack");
    // Showing the ending also lowers the counter from 30 to 29, which keeps the next opening from
    // showing it again.
    EXPECT_EQ(Counter(), 29);
    ASSERT_TRUE(Tap("EndingOk"));
    EXPECT_FALSE(Shown("CampaignEnding"));
    // Nothing is written here, so the screen opens with the 29 left by the first opening.
    OpenWith(std::nullopt);
    EXPECT_FALSE(Shown("CampaignEnding")) << "once";
    OpenWith(29);
    EXPECT_FALSE(Shown("CampaignEnding")) << "the last level open but not won";
}

TEST_F(LevelSelectionTest, ReachingTheFourthLevelGrantsTheSecondWolfOnce) {
    OpenWith(2);
    EXPECT_FALSE(Shown("UnlockSecondwolf"));
    EXPECT_NE(prefs().GetInt(PrefKeys::BuyCar(1)), 1);

    // Selecting wolf 4 first makes the switch to the granted wolf 1 visible. The same selection is
    // repeated before the last opening, where it must survive because the grant has already been
    // made.
    prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, 4);
    OpenWith(3);
    EXPECT_TRUE(Shown("UnlockSecondwolf"));
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(1)), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 1);

    prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, 4);
    OpenWith(5);
    EXPECT_FALSE(Shown("UnlockSecondwolf"));
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 4);
}

TEST_F(LevelSelectionTest, ASkipRewardOpensTheNextLevelAndStopsAtTheLast) {
    OpenWith(2);
    // Calls the reward handler directly, without a video. No frame runs before the looks are
    // checked, so the handler has to refresh the buttons itself.
    Screen().rewardskipLevelBtn();
    EXPECT_EQ(Counter(), 3);
    ExpectLooks(3);
    EXPECT_TRUE(Shown("UnlockSecondwolf"));
    EXPECT_FALSE(Shown("CampaignEnding"));

    OpenWith(29);
    // Drops the writes made while opening, so that the log holds only what the skip stored.
    writes->intWrites.clear();
    Screen().rewardskipLevelBtn();
    auto counterWrites = writes->WritesOf(PrefKeys::Chapter1lvlunlock);
    // Stops the case before front and back could be called on an empty list. The log shows the
    // order, 30 and then 29, which the final counter alone would hide.
    ASSERT_GE(counterWrites.size(), 2u);
    EXPECT_EQ(counterWrites.front(), 30);
    EXPECT_EQ(counterWrites.back(), 29);
    EXPECT_EQ(Counter(), 29);
    ExpectLooks(29);
    EXPECT_TRUE(Shown("CampaignEnding")) << "skipping the last level finishes the campaign";
}

TEST_F(LevelSelectionTest, FewerButtonsThanTheCounterLeavesEveryButtonAsAuthored) {
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 12);
    eng().LoadSceneNow(fw::scenes::kThemeLevelScene);
    // OpenWith can't be used, because the list has to shrink after the load but before the first
    // frame. Counter 12 has no button among 10, so no look is applied, yet the bar still goes to
    // the page for levels 10 to 19.
    Screen().Buttons.resize(10);
    Frames(1);
    for (int i = 0; i < fw::scenes::kLevelButtons; ++i) ExpectLook(i, Look::Locked);
    EXPECT_FLOAT_EQ(Scroll().value(), 0.5f);
}

// Records the stored level at the moment the overlay comes up.
class LevelAtShow : public fw::Component {
public:
    // Stays -1 if the overlay never comes up, which can't be mistaken for a level number.
    int seen = -1;
    void OnEnabled() override { seen = engine().prefs().GetInt(PrefKeys::levelNo); }
};

TEST_F(LevelSelectionTest, ChoosingALevelPulsesLogsShowsAnInterstitialWhenOnlineAndStartsIt) {
    struct Case {
        bool online;
        const char* vibration;
        int pulses;
        int interstitials;
    };
    // The two settings act independently: a pulse needs the exact text "true", whether online or
    // not, and an interstitial needs only a connection.
    const Case cases[] = {
        {true, "true", 1, 1}, {false, "true", 1, 0}, {true, "", 0, 1}, {true, "false", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + ", vibration '" + c.vibration + "'");
        OpenWith(20);
        eng().device.reachability =
            c.online ? fw::NetworkReachability::ViaLocalAreaNetwork : fw::NetworkReachability::NotReachable;
        Vibrationscript::vibrationStatus = c.vibration;
        // The cases share one engine and one set of fakes, so counts and events must be reset
        // before each tap.
        haptics->ResetCount();
        analytics->events.clear();
        ads->interstitialReady = true;
        ads->interstitialShows = 0;
        // Attached while the overlay is hidden, so it fires when the tap shows it. Reading 12
        // there proves that the level was stored before the overlay appeared.
        auto& probe = Obj("Loading").AddComponent<LevelAtShow>();

        ASSERT_TRUE(Tap("Level12"));
        EXPECT_EQ(probe.seen, 12);
        EXPECT_EQ(haptics->heavyImpacts(), c.pulses);
        EXPECT_TRUE(HasEvent("MenuEnd"));
        EXPECT_EQ(ads->interstitialShows, c.interstitials);
        EXPECT_TRUE(
            eng().RunUntil([&] { return eng().activeSceneName() == fw::scenes::kGameplayScene; }, 3.5f));
    }
}

TEST_F(LevelSelectionTest, LockedLevelsCannotBeChosen) {
    // With a counter of 4, level 5 is the first locked one.
    OpenWith(4);
    EXPECT_FALSE(Tap("Level5"));
    EXPECT_FALSE(Shown("Loading"));
}

TEST_F(LevelSelectionTest, BackRestartsTimeAndReturnsToWolfSelectionAfterTwoAndAHalfSeconds) {
    OpenWith(0);
    eng().time.timeScale = 0;
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_EQ(eng().time.timeScale, 1);
    EXPECT_TRUE(Shown("Loading"));
    // The two waits bracket the 2.5 second delay: still here at 2.4 seconds, gone by 2.6.
    Seconds(2.4f);
    EXPECT_EQ(eng().activeSceneName(), fw::scenes::kThemeLevelScene);
    Seconds(0.2f);
    EXPECT_EQ(eng().activeSceneName(), fw::scenes::kAnimalSelectionScene);
}

TEST_F(LevelSelectionTest, SkipAsksForARewardedVideoWithCodeFourOnlyWhenOnline) {
    OpenWith(0);
    // A video is available from the start, so the missing connection is what holds back the first
    // request. The reward code is logged even then.
    ads->rewardedAvailable = true;
    eng().device.reachability = fw::NetworkReachability::NotReachable;
    ASSERT_TRUE(Tap("SkipButton"));
    EXPECT_TRUE(fw::Log::HasDebugLine("4    Reward"));
    EXPECT_EQ(ads->rewardedShows, 0);
    eng().device.reachability = fw::NetworkReachability::ViaCarrierDataNetwork;
    ASSERT_TRUE(Tap("SkipButton"));
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_EQ(AdManager::typeOfReward, 4);
}

}  // namespace
