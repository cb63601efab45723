/*
 * Checks the main menu: what entering it resets and logs, the loading overlay behind Play, and the
 * saved player name. The menu is the real scene and the showroom it leads to is empty, so arrival
 * shows as a change of scene name. The overlay tests choose the length of each frame themselves,
 * because a frame shows the time counted before it and adds its own afterwards. Vibration and the
 * debug log are switched by the scenes as they run, so the order of opening, tapping and checking
 * matters.
 */
#include "screens/Menu.h"

#include "engine/Log.h"
#include "scenes/MainMenuScene.h"
#include "screens/Usernamescript.h"
#include "screens/loading.h"
#include "settings/Vibrationscript.h"
#include "support/ScreenTest.h"

namespace {

class MenuTest : public fw::testing::ScreenTest {
protected:
    MenuTest() {
        eng().RegisterScene(fw::scenes::kMainScene, fw::scenes::BuildMainMenuScene);
        RegisterEmpty(fw::scenes::kAnimalSelectionScene);
    }
    std::string Percent() { return Get<fw::Text>("LoadingPercent").text; }
    bool Arrived() { return eng().activeSceneName() == fw::scenes::kAnimalSelectionScene; }
};

TEST_F(MenuTest, EachEntryLogsMenuStartAndKeepsTheScreenAwake) {
    // A stopped clock, as a paused level might leave it; entering the menu must set it back to 1.
    eng().time.timeScale = 0;
    Open(fw::scenes::kMainScene);
    Open(fw::scenes::kMainScene);
    int starts = 0;
    // The comparison adds 1 for a match and 0 otherwise, so other events do not disturb the count.
    for (auto& e : analytics->events) starts += e.name == "MenuStart";
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(eng().device.sleepTimeout, -1);
    EXPECT_EQ(eng().time.timeScale, 1);
}

TEST_F(MenuTest, PlayPulsesWhenVibrationIsOnAndShowsTheOverlay) {
    Open(fw::scenes::kMainScene);  // its settings switch vibration on (nothing stored)
    eng().time.timeScale = 0;
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_EQ(haptics->heavyImpacts(), 1);
    EXPECT_EQ(eng().time.timeScale, 1);
    EXPECT_TRUE(Shown("Loading"));

    Open(fw::scenes::kMainScene);
    Tap("SettingsButton");
    ASSERT_TRUE(Tap("VibrationOff"));
    // Drops the pulse counted in the first half, so that the 0 below speaks for this tap alone.
    haptics->ResetCount();
    Tap("PlayButton");
    EXPECT_EQ(haptics->heavyImpacts(), 0);
}

TEST_F(MenuTest, TheOverlayFillsForThreeSecondsAndLoadsInTheFirstFramePastNinety) {
    Open(fw::scenes::kMainScene);
    Tap("PlayButton");
    const float dt = 0.125f;  // exact in binary, so the sums are too
    Frames(1, dt);            // the overlay starts: 0 %
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FALSE(fw::Log::DebugEnabled()) << "the overlay's start switches the debug log off";
    // Frame k shows the value at (k - 1) × 0.125 s: 2.625 s is 87.5 %, 2.75 s the first past 90.
    for (int k = 2; k <= 22; ++k) {
        Frames(1, dt);
        ASSERT_FALSE(Arrived()) << "frame " << k;
    }
    EXPECT_EQ(Percent(), "87%");
    Frames(1, dt);
    EXPECT_TRUE(Arrived());
    EXPECT_FALSE(fw::Log::HasDebugLine("slider ki value hai .99")) << "written after the switch-off";
    // Shows that the switch-off lasts: even a line the test writes itself is not kept.
    fw::Log::Debug("after the overlay");
    EXPECT_FALSE(fw::Log::HasDebugLine("after the overlay"));
}

TEST_F(MenuTest, ThePercentageIsTruncatedTowardZero) {
    struct Case {
        float elapsedBefore;
        const char* shown;
    };
    // Out of three seconds, 1.5 s is 50 %, 1.497 s is 49.9 % and 0.029 s is 0.97 %. Rounding would
    // show 50 and 1 for the last two; cutting off gives 49 and 0.
    for (const Case c : {Case{1.5f, "50%"}, Case{1.497f, "49%"}, Case{0.029f, "0%"}}) {
        Open(fw::scenes::kMainScene);
        Tap("PlayButton");
        Frames(1, c.elapsedBefore);  // starts the fill: shows 0 % and counts this frame's time
        Frames(1, 0.01f);            // shows the value at `elapsedBefore`
        EXPECT_EQ(Percent(), c.shown) << c.elapsedBefore;
    }
}

TEST_F(MenuTest, AFrameThatCarriesTheFillPastTheEndStillLoadsTheScene) {
    Open(fw::scenes::kMainScene);
    Tap("PlayButton");
    Frames(1, 2.5f);  // 0 % shown, 2.5 s counted
    Frames(1, 1.0f);  // shows 83 % and counts past the end: no frame ever shows more than 90
    EXPECT_EQ(Percent(), "83%");
    EXPECT_FALSE(Arrived());
    // By now 3.5 s are counted, beyond the whole fill, so the scene must load although no earlier
    // frame showed a value between 90 and 100 %.
    Frames(1);
    EXPECT_TRUE(Arrived());
}

TEST_F(MenuTest, TheNamePanelShowsTheSavedNameOrTheHint) {
    Open(fw::scenes::kMainScene);
    auto& field = Get<fw::InputField>("NameField");
    EXPECT_EQ(field.placeholder, "Enter Name");
    EXPECT_TRUE(field.placeholderIsHint) << "the hint reads as a hint";
    field.Submit("");
    // Saving an empty name still creates the key. The panel tells a saved name from none by that,
    // and so shows an empty placeholder instead of the hint on the next visit.
    Tap("SaveName");
    EXPECT_TRUE(prefs().HasKey("playername"));
    Open(fw::scenes::kMainScene);
    EXPECT_EQ(Get<fw::InputField>("NameField").placeholder, "");  // a saved empty name is a name
    Get<fw::InputField>("NameField").Submit("Greyfang");
    Tap("SaveName");
    // Hiding and showing the panel is enough to make it read the stored name again; the scene is
    // not reopened.
    Obj("NamePanel").SetActive(false);
    Obj("NamePanel").SetActive(true);
    EXPECT_EQ(Get<fw::InputField>("NameField").placeholder, "Greyfang");
    EXPECT_FALSE(Get<fw::InputField>("NameField").placeholderIsHint) << "the saved name reads as a name";
}

}  // namespace
