// Esc through the window's own event queue on the game's scenes: it pauses a level, closes the topmost
// pop-up, goes back on a screen and asks before quitting from the main menu; it never leaves a level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "desktop/DesktopInput.h"
#include "engine/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"
#include "support/SdlEvents.h"

namespace fw::testing {
namespace {

class BackActionTest : public EngineTest {
protected:
    BackActionTest() {
        eng().services.ads = std::make_shared<ScriptedAdService>();
        scenes::RegisterAll(eng());
    }
    void Open(const char* scene) {
        eng().LoadSceneNow(scene);
        Frames(2);
    }
    // Esc pressed and let go, as SDL queues it, then a frame.
    void Escape() { Key(SDL_SCANCODE_ESCAPE); }
    void Key(SDL_Scancode key) {
        for (bool down : {true, false}) {
            SDL_Event e = KeyEvent(key, down);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Handle(e);
        input.BeforeStep();
        Frames(1);
    }
    bool Shown(const char* name) {
        Object* o = eng().Find(name, true);
        EXPECT_TRUE(o) << name;
        return o && o->activeInHierarchy();
    }
    // A few seconds on, so that a scene change the press began would have happened.
    void Settle() { Seconds(3); }

    DesktopInput input{eng()};  // brings up SDL's event queue
};

TEST_F(BackActionTest, InALevelEscPausesAndResumesAndNeverLeavesTheLevel) {
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    Open(scenes::kGameplayScene);
    Escape();
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(eng().time.timeScale, 0);
    Escape();
    EXPECT_FALSE(Shown("PausePanel")) << "the pop-up closes";
    EXPECT_EQ(eng().time.timeScale, 1);

    // Over the level's result and revive panels Esc does nothing at all.
    for (const char* panel : {"RevivePanel", "FailedPanel", "CompletePanel"}) {
        eng().Find(panel, true)->SetActive(true);
        Escape();
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_FALSE(Shown("PausePanel")) << panel;
        eng().Find(panel, true)->SetActive(false);
    }
    Escape();
    Escape();
    Settle();
    EXPECT_EQ(eng().activeSceneName(), scenes::kGameplayScene);
}

TEST_F(BackActionTest, EscClosesTheTopmostPopUpOnly) {
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    Open(scenes::kGameplayScene);
    Escape();  // paused
    eng().Find("NotEnoughPanel", true)->SetActive(true);
    Escape();
    EXPECT_FALSE(Shown("NotEnoughPanel"));
    EXPECT_TRUE(Shown("PausePanel")) << "the pop-up under it stays";

    Open(scenes::kMainScene);
    eng().Find("DailyRewardPanel", true)->SetActive(false);
    eng().Find("SelfAdPanel", true)->SetActive(true);  // the cross-promotion banner
    eng().Find("SettingsPanel", true)->SetActive(true);
    Escape();
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("SelfAdPanel"));
    Escape();
    EXPECT_FALSE(Shown("SelfAdPanel")) << "the banner goes before the menu asks to quit";
    EXPECT_FALSE(Shown("QuitPanel"));
}

TEST_F(BackActionTest, OnAScreenEscGoesBack) {
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {scenes::kThemeLevelScene, scenes::kAnimalSelectionScene},
        {scenes::kAnimalSelectionScene, scenes::kMainScene},
    };
    for (const Case& c : cases) {
        Open(c.from);
        Escape();
        Settle();
        EXPECT_EQ(eng().activeSceneName(), c.to) << c.from;
    }
}

TEST_F(BackActionTest, OnTheMainMenuEscAsksBeforeQuitting) {
    Open(scenes::kMainScene);
    ASSERT_TRUE(Shown("DailyRewardPanel"));  // the first visit of the day offers the reward
    Escape();
    EXPECT_TRUE(Shown("DailyRewardPanel")) << "the reward waits for its claim";
    EXPECT_FALSE(Shown("QuitPanel"));
    eng().Find("DailyRewardPanel", true)->SetActive(false);

    Escape();
    EXPECT_TRUE(Shown("QuitPanel"));
    Escape();
    EXPECT_FALSE(Shown("QuitPanel")) << "Esc again stays";
    Settle();
    EXPECT_FALSE(eng().quitRequested());
    EXPECT_EQ(eng().activeSceneName(), scenes::kMainScene);

    Escape();
    ASSERT_TRUE(Shown("QuitPanel"));
    EXPECT_TRUE(TapButton(eng(), "QuitYes"));
    EXPECT_TRUE(eng().quitRequested());
}

// Enter with nothing focused presses the screen's main button: a keyboard or controller player gets
// through the calendar and the level list without first finding a button.
TEST_F(BackActionTest, EnterPressesTheMainButtonOfTheCalendarAndTheLevelList) {
    Open(scenes::kMainScene);
    ASSERT_TRUE(Shown("DailyRewardPanel"));
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("DailyRewardPanel")) << "the day's reward claimed";
    EXPECT_EQ(eng().prefs().GetInt(PrefKeys::Money), 100);

    eng().prefs().SetInt(PrefKeys::Chapter1lvlunlock, 3);
    Open(scenes::kThemeLevelScene);
    ASSERT_TRUE(Shown("UnlockSecondwolf"));
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("UnlockSecondwolf")) << "the notice over the list goes first";
    EXPECT_EQ(eng().activeSceneName(), scenes::kThemeLevelScene);
    Key(SDL_SCANCODE_RETURN);
    Settle();
    EXPECT_EQ(eng().activeSceneName(), scenes::kGameplayScene);
    EXPECT_EQ(eng().prefs().GetInt(PrefKeys::levelNo), 3) << "the newest open level";
}

}  // namespace
}  // namespace fw::testing
