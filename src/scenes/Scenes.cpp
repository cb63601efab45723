/*
 * Gives the engine a builder for each scene name. The menu, selection, gameplay and demo builders
 * run behind a save checkpoint; the species sheet builders are registered bare, one per clip and
 * per view.
 */
#include "scenes/Scenes.h"

#include "scenes/AnimalSelectionScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RewardCodes.h"
#include "scenes/SceneUi.h"
#include "scenes/SpeciesSheetScene.h"
#include "scenes/ThemeLevelScene.h"

namespace fw::scenes {

namespace {

// A scene load is a safe point for the store: nothing is half-written between two scenes.
Engine::SceneBuilder AtSafePoint(Engine::SceneBuilder build) {
    // The checkpoint comes before the build, so it covers what the scene being left has stored,
    // not what the new builder writes.
    return [build = std::move(build)](Engine& e) {
        e.prefs().Checkpoint();
        build(e);
    };
}

}  // namespace

void RegisterAll(Engine& engine) {
    RewardDispatch::InstallGame(RewardCodes());
    engine.RegisterScene(kMainScene, AtSafePoint(BuildMainMenuScene));
    engine.RegisterScene(kAnimalSelectionScene, AtSafePoint(BuildAnimalSelectionScene));
    engine.RegisterScene(kThemeLevelScene, AtSafePoint(BuildThemeLevelScene));
    engine.RegisterScene(kGameplayScene, AtSafePoint(BuildGameplayScene));
    engine.RegisterScene("demo", AtSafePoint(BuildDemoScene));
    // Each lambda copies its name, so the builder does not depend on the loop's reference when it
    // runs later.
    for (const std::string& clip : SheetClips())
        engine.RegisterScene(SheetSceneName(clip), [clip](Engine& e) { BuildSpeciesSheetScene(e, clip); });
    for (const std::string& view : SheetViews())
        engine.RegisterScene(SheetSceneName(view), [view](Engine& e) { BuildSpeciesViewScene(e, view); });
}

const char* FirstScene() { return kMainScene; }

}  // namespace fw::scenes
