// Every scene holds the components that its screens and services need: walks each built scene and
// looks for each class, inactive objects included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "level/Completepanelscript.h"
#include "level/FillImageOverTime.h"
#include "level/Gamemanager.h"
#include "level/ReviveUI.h"
#include "progress/Game_Money.h"
#include "progress/addcoinonbtnclick.h"
#include "relays/MessageRelay.h"
#include "rewards/DailyReward.h"
#include "rewards/TimeManager.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "screens/Car_Selection.h"
#include "screens/Menu.h"
#include "screens/Usernamescript.h"
#include "screens/Wolfselection.h"
#include "screens/levelselectionscript.h"
#include "screens/loading.h"
#include "services/AnalyticsManager.h"
#include "services/InAppReviewScript.h"
#include "services/JsonParsing.h"
#include "settings/Mixer.h"
#include "settings/Vibrationscript.h"
#include "support/EngineTest.h"
#include "wildlife/AnimalBehavior.h"

namespace fw::testing {
namespace {

// Hides the class behind a plain question to the engine, so that checks for unrelated types fit
// into one list. The name serves the failure message alone.
struct Wanted {
    const char* name;
    std::function<bool(Engine&)> present;
};

template <class T>
Wanted Of(const char* name) {
    // The class is fixed when the template is instantiated, so the lambda captures nothing. The
    // argument true takes in inactive objects; without it a component on a closed panel would
    // count as missing.
    return {name, [](Engine& e) { return e.FindObjectOfType<T>(true) != nullptr; }};
}

using ScenePlacementTest = EngineTest;

TEST_F(ScenePlacementTest, EachSceneHoldsTheComponentsItsScreensAndServicesNeed) {
    // Looked for in each of the four scenes, on top of the scene's own list. A class that a single
    // scene needs belongs in that scene's list below, or the other three would fail.
    const std::vector<Wanted> everywhere = {Of<AdManager>("AdManager"),
                                            Of<AnalyticsManager>("AnalyticsManager"),
                                            Of<Game_Money>("Game_Money"), Of<Mixer>("Mixer")};
    const struct {
        const char* scene;
        std::vector<Wanted> own;
    } scenesWanted[] = {
        {scenes::kMainScene,
         {Of<Menu>("Menu"), Of<loading>("loading"), Of<Usernamescript>("Usernamescript"),
          Of<DailyReward>("DailyReward"), Of<TimeManager>("TimeManager"),
          Of<Vibrationscript>("Vibrationscript"), Of<JsonParsing>("JsonParsing"),
          Of<addcoinonbtnclick>("addcoinonbtnclick"), Of<Quillmere::MessageRelay>("MessageRelay")}},
        {scenes::kAnimalSelectionScene,
         {Of<Car_Selection>("Car_Selection"), Of<Wolfselection>("Wolfselection"), Of<loading>("loading")}},
        {scenes::kThemeLevelScene,
         {Of<levelselectionscript>("levelselectionscript"), Of<loading>("loading")}},
        {scenes::kGameplayScene,
         {Of<Gamemanager>("Gamemanager"), Of<Completepanelscript>("Completepanelscript"),
          Of<Quillmere::ReviveUI>("ReviveUI"), Of<FillImageOverTime>("FillImageOverTime"),
          Of<InAppReviewScript>("InAppReviewScript"), Of<AnimalBehavior>("AnimalBehavior")}},
    };
    // Has to come before the first load, since scenes are loaded by their registered names.
    scenes::RegisterAll(eng());
    for (const auto& s : scenesWanted) {
        SCOPED_TRACE(s.scene);
        eng().LoadSceneNow(s.scene);
        // The search runs after one frame, so a component must still be there once the scene has
        // started and not merely at the moment it was built.
        Frames(1);
        // Goes through the shared list and then the scene's own by pointer, which avoids copying
        // them. EXPECT lets the loop go on, so one run names every missing class.
        for (const auto* list : {&everywhere, &s.own})
            for (const Wanted& w : *list) EXPECT_TRUE(w.present(eng())) << w.name << " is missing";
    }
}

TEST_F(ScenePlacementTest, EverySceneWithTheAdManagerPutsUpItsBanner) {
    scenes::RegisterAll(eng());
    for (const char* scene : {scenes::kMainScene, scenes::kAnimalSelectionScene, scenes::kThemeLevelScene,
                              scenes::kGameplayScene}) {
        SCOPED_TRACE(scene);
        eng().LoadSceneNow(scene);
        Frames(1);
        const AdManager* ads = eng().FindObjectOfType<AdManager>(true);
        // Protects the read below from a null pointer. It also ends the test, so scenes later in
        // the list are not tried after a failure.
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->useBanner);
    }
}

}  // namespace
}  // namespace fw::testing
