// Every reward code, end to end on the game's own screens: the screen's button asks for a video, the
// simulated ad network loads and plays it and reports in its own order, and the dispatch pays on the
// live instance of the screen that asked.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdManager.h"
#include "backends/SimulatedAdNetwork.h"
#include "engine/LocalClock.h"
#include "hunt/PrizeWheel.h"
#include "level/LevelTest.h"
#include "scenes/AnimalSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneUi.h"
#include "scenes/ThemeLevelScene.h"

namespace fw::testing {
namespace {

// The bool parameter is the order in which the network reports: true means the closed report comes
// before the rewarded one. The test body runs once for each order.
class RewardCodesTest : public LevelTest, public ::testing::WithParamInterface<bool> {
protected:
    RewardCodesTest() {
        SimulatedAdSettings settings;
        settings.loadDelaySeconds = 0.5f;
        settings.adLengthSeconds = 1.0f;  // shorter than the revive countdown
        settings.closedBeforeRewarded = GetParam();
        network = InstallSimulatedAds(eng(), settings);
        network->Init("acceptance");  // as the menu does when the game starts
        // The clock is set by hand so that the daily reward does not depend on the day or hour of
        // the machine running the test.
        eng().services.clock = std::make_shared<ManualLocalClock>(LocalDateTime{2024, 6, 15, 12, 0, 0});
        eng().RegisterScene(scenes::kMainScene, scenes::BuildMainMenuScene);
        eng().RegisterScene(scenes::kAnimalSelectionScene, scenes::BuildAnimalSelectionScene);
        eng().RegisterScene(scenes::kThemeLevelScene, scenes::BuildThemeLevelScene);
    }
    // Loads the scene at once, then runs one frame so its objects have been updated before a test
    // taps them.
    void Enter(const char* scene) {
        eng().LoadSceneNow(scene);
        Frames(1);
    }
    int Coins() { return prefs().GetInt(PrefKeys::Money); }
    std::shared_ptr<SimulatedAdNetwork> network;
};

TEST_P(RewardCodesTest, EveryCodePaysOnTheScreenThatAskedForIt) {
    // setUp brings up the screen that offers the reward, button is what the player taps there, and
    // paid reads the stored values and the live scene to tell whether the reward arrived. paid
    // must be false until the tap.
    struct Case {
        int code;
        const char* name;
        std::function<void()> setUp;
        const char* button;
        std::function<bool()> paid;
    };
    // Each case is independent of the others, as it starts from an empty store. The exact coin
    // totals tell a doubled reward from a plain one: the daily case wants twice the first day's
    // coins, not just those coins.
    const Case cases[] = {
        {1, "revive",
         [this] {
             Play(4);
             Obj("EatBtn").SetActive(true);
             Tap("EatBtn");
             gm().ReviveFun();
             Seconds(3.1f);
         },
         "ReviveVideoBtn",
         [this] { return prefs().GetString(PrefKeys::Revive) == "Yes" && Shown("UiPanel"); }},
        {2, "doubled daily reward", [this] { Enter(scenes::kMainScene); }, "DoubleRewardButton",
         [this] { return Coins() == 2 * scenes::kDailyCoins[0] && prefs().GetInt(PrefKeys::MyDay) == 0; }},
        {3, "skip in play",
         [this] {
             Play(2);
             // Level 2 is made the newest open level while it is being played, so the skip has to
             // move play on to level 3.
             prefs().SetInt(PrefKeys::Chapter1lvlunlock, 2);
         },
         "SkipBtn", [this] { return prefs().GetInt(PrefKeys::levelNo) == 3 && Shown("Level3"); }},
        {4, "skip on level selection",
         [this] {
             prefs().SetInt(PrefKeys::Chapter1lvlunlock, 2);
             Enter(scenes::kThemeLevelScene);
         },
         "SkipButton",
         [this] {
             // Checks the stored counter and also the button in the scene still open, so a reward
             // that was saved but not shown on the asking screen does not pass.
             return prefs().GetInt(PrefKeys::Chapter1lvlunlock) == 3 &&
                    Obj("Level3").GetChild(1)->activeSelf();
         }},
        {5, "doubled level reward",
         [this] {
             Play(5);
             gm().GameCompleteFun();
             Seconds(3.1f);
         },
         "DoubleRewardBtn", [this] { return Coins() == 1200; }},
        {6, "prize wheel",
         [this] {
             Enter(scenes::kMainScene);
             Tap("WheelButton");
         },
         "SpinNowButton", [this] { return Coins() > 0 && !Get<PrizeWheel>("Wheel").spinning(); }},
        {7, "wolf trial",
         [this] {
             Enter(scenes::kAnimalSelectionScene);
             // Three steps from wolf 0 lead to wolf 3, the index that paid expects to be selected.
             for (int i = 0; i < 3; ++i) Tap("NextButton");
         },
         "TestDriveButton",
         [this] {
             return prefs().GetInt(PrefKeys::test) == 1 &&
                    prefs().GetInt(PrefKeys::SelectedPlayerCarIndex) == 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        // The store is replaced before setUp because the scenes read it while they are built, and
        // coins or levels from the case before would upset the totals.
        eng().SetPrefs(MakeMemoryPrefStore());
        c.setUp();
        // A load takes half a second of simulated time, so five seconds leave ample room. Tapping
        // before a video is ready would test a different path.
        ASSERT_TRUE(eng().RunUntil([&] { return network->IsRewardedVideoAvailable(); }, 5))
            << "no video loaded";
        // If the reward already looked paid, the wait after the tap would succeed at once and
        // prove nothing.
        ASSERT_FALSE(c.paid());
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(AdManager::typeOfReward.get(), c.code);
        // A revive closed before its reward report is not paid; every other code is.
        const bool pays = !(c.code == 1 && GetParam());
        // RunUntil stops as soon as the reward shows, well after the one-second ad can end. For
        // the revive that must not be paid it runs the full eight seconds and has to return false.
        EXPECT_EQ(eng().RunUntil(c.paid, 8), pays);
        // The pending code goes back to 0 in both outcomes, so an unpaid revive leaves nothing
        // that a later video could pay.
        EXPECT_EQ(AdManager::typeOfReward.get(), 0);
    }
}

// Names the two runs after the report order, so a failure says which order broke.
INSTANTIATE_TEST_SUITE_P(ReportOrder, RewardCodesTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "ClosedBeforeRewarded" : "RewardedBeforeClosed";
});

}  // namespace
}  // namespace fw::testing
