#include "scenes/Scenes.h"

#include "scenes/AnimalSelectionScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RewardCodes.h"
#include "scenes/SceneUi.h"
#include "scenes/ThemeLevelScene.h"

namespace fw::scenes {

void RegisterAll(Engine& engine) {
    RewardDispatch::InstallGame(RewardCodes());
    engine.RegisterScene(kMainScene, BuildMainMenuScene);
    engine.RegisterScene(kAnimalSelectionScene, BuildAnimalSelectionScene);
    engine.RegisterScene(kThemeLevelScene, BuildThemeLevelScene);
    engine.RegisterScene(kGameplayScene, BuildGameplayScene);
    engine.RegisterScene("demo", BuildDemoScene);
}

const char* FirstScene() { return kMainScene; }

}  // namespace fw::scenes
