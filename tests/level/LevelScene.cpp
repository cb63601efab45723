/*
 * Builds the gameplay scene for the level tests and registers it with the engine by name. Loading
 * it runs BuildGameplay, which makes the Gamemanager first, then hangs the environments, skies,
 * wolves, level rows and panels on it. Order matters where one builder needs another's result: the
 * camera rig comes before the wolves, and the wallet before the result panels.
 */
#include "level/LevelScene.h"

#include "ads/AdManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldCanvas.h"
#include "level/Gamemanager.h"
#include "level/Healthholder.h"
#include "progress/Game_Money.h"
#include "scenes/GameplayRig.h"
#include "services/InAppReviewScript.h"

namespace fw::testing {
namespace {

Object& Make(Engine& e, const std::string& name, Object* parent = nullptr, bool active = true) {
    Object& o = e.CreateObject(name, parent);
    o.SetActive(active);
    return o;
}

Handle<Text> MakeText(Engine& e, const std::string& name, Object& parent) {
    return Make(e, name, &parent).AddComponent<Text>().HandleTo<Text>();
}

void BuildLevels(Engine& e, Gamemanager& gm, int levels) {
    for (int n = 0; n < levels; ++n) {
        // Each root starts inactive, so its start point and animals stay out of play until the
        // root is switched on.
        Object& root = Make(e, "Level" + std::to_string(n), nullptr, false);
        Object& start = Make(e, "Start" + std::to_string(n), &root);
        start.SetPosition(StartOfLevel(n));
        // A different turn for each level lets a test tell the starts apart: level 3 faces 30
        // degrees about the vertical axis.
        start.SetRotation(Quat::AngleAxis(10.0f * static_cast<float>(n), {0, 1, 0}));
        GameLvls row;
        row.startingPoint = start.GetHandle();
        row.lvl = root.GetHandle();
        row.dayTime = DayTimeOfLevel(n);
        // Level 9 has 9 % 7 + 1 = 3 animals, named Animal9-0 to Animal9-2.
        for (int a = 0; a < AnimalsInLevel(n); ++a)
            row.animal.push_back(
                Make(e, "Animal" + std::to_string(n) + "-" + std::to_string(a), &root).GetHandle());
        gm.gameLvls.push_back(row);
    }
}

void BuildGameplay(Engine& e, int levels) {
    e.device.skyMaterial = SceneSky();
    Gamemanager& gm = Make(e, "GameManager").AddComponent<Gamemanager>();
    Object& wallet = Make(e, "Wallet");
    Game_Money& money = wallet.AddComponent<Game_Money>();
    money.Money_Text.push_back(MakeText(e, "WalletLabel", wallet));
    Make(e, "Ads").AddComponent<AdManager>().useInitialization = false;
    Make(e, "Review").AddComponent<InAppReviewScript>();

    for (int t = 0; t < 3; ++t) {
        gm.Enviorment.push_back(Make(e, "Env" + std::to_string(t), nullptr, false).GetHandle());
        gm.mySkyBox.push_back(SkyOfTheme(t));
    }
    scenes::MakeLightingSetups(e, gm);
    Object& eye = scenes::MakeCameraRig(e);
    Object& bar = Make(e, "HealthBar");
    bar.AddComponent<WorldCanvas>();
    bar.AddComponent<Healthholder>();

    scenes::MakeWolves(e, gm, &eye);
    BuildLevels(e, gm, levels);
    scenes::MakePlayUi(e, gm);
    scenes::MakeResultPanels(e, gm, money, kReviveTimeLimit);
}

}  // namespace

void RegisterLevelScenes(Engine& engine) {
    for (const char* name : {"main", "ThemeLevel", "AnimalSelection"})
        engine.RegisterScene(name, [](Engine&) {});
    engine.RegisterScene(kGameplayScene, [](Engine& e) { BuildGameplay(e, kLevelCount); });
    // One row more gives level 30 a row of its own, where the usual table ends at 29.
    engine.RegisterScene(kLongGameplayScene, [](Engine& e) { BuildGameplay(e, kLevelCount + 1); });
}

}  // namespace fw::testing
