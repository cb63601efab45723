#include "level/LevelScene.h"

#include "ads/AdManager.h"
#include "level/CameraScript.h"
#include "level/Completepanelscript.h"
#include "level/Failpanelscript.h"
#include "level/Gamemanager.h"
#include "level/Healthholder.h"
#include "level/MyScript.h"
#include "level/Pausepanelscript.h"
#include "level/ReviveUI.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/WolfHealth.h"
#include "platform/kit/WolfMovement.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldCanvas.h"
#include "progress/Game_Money.h"
#include "services/InAppReviewScript.h"

namespace fw::testing {
namespace {

Object& Make(Engine& e, const std::string& name, Object* parent = nullptr, bool active = true) {
    Object& o = e.CreateObject(name, parent);
    o.SetActive(active);
    return o;
}

Button& MakeButton(Engine& e, const std::string& name, Object& parent) {
    return Make(e, name, &parent).AddComponent<Button>();
}

Handle<Text> MakeText(Engine& e, const std::string& name, Object& parent) {
    return Make(e, name, &parent).AddComponent<Text>().HandleTo<Text>();
}

void BuildLevels(Engine& e, Gamemanager& gm) {
    for (int n = 0; n < kLevelCount; ++n) {
        Object& root = Make(e, "Level" + std::to_string(n), nullptr, false);
        Object& start = Make(e, "Start" + std::to_string(n), &root);
        start.SetPosition(StartOfLevel(n));
        start.SetRotation(Quat::AngleAxis(10.0f * static_cast<float>(n), {0, 1, 0}));
        GameLvls row;
        row.startingPoint = start.GetHandle();
        row.lvl = root.GetHandle();
        row.dayTime = DayTimeOfLevel(n);
        for (int a = 0; a < AnimalsInLevel(n); ++a)
            row.animal.push_back(Make(e, "Animal" + std::to_string(n) + "-" + std::to_string(a), &root).GetHandle());
        gm.gameLvls.push_back(row);
    }
}

void BuildWolves(Engine& e, Gamemanager& gm) {
    for (int w = 0; w < kWolfCount; ++w) {
        Object& wolf = Make(e, "Wolf" + std::to_string(w), nullptr, false);
        wolf.tag = "Animal";
        wolf.AddComponent<InputReader>().SetEnabled(false);
        wolf.AddComponent<MyScript>();
        wolf.AddComponent<WolfMovement>();
        wolf.AddComponent<WolfHealth>().onDeath.AddCall(gm, &Gamemanager::ReviveFun);
        wolf.AddComponent<SphereCollider>().radius = 0.5f;
        Object& aim = Make(e, "aim" + std::to_string(w), &wolf);
        aim.tag = "aim";
        aim.localPosition = {0, 1, 0.5f};
        gm.playerwolf.push_back(wolf.GetHandle());
    }
}

void BuildPlayUi(Engine& e, Gamemanager& gm) {
    Object& ui = Make(e, "UiPanel");
    gm.UiPanel = ui.GetHandle();
    gm.eatBtn = Make(e, "EatBtn", &ui, false).AddComponent<Button>().HandleTo<Button>();
    Button& jump = MakeButton(e, "JumpBtn", ui);
    jump.onClick->AddCall(gm, &Gamemanager::jumpbtnfun);
    for (auto& wolf : gm.playerwolf) jump.onClick->AddCall(*wolf->GetComponent<InputReader>(), &InputReader::PressJump);
    gm.jumpBtn = jump.HandleTo<Button>();
    gm.joystick = Make(e, "Joystick", &ui).GetHandle();
    MakeButton(e, "SkipBtn", ui).onClick->AddCall(gm, &Gamemanager::skipbtn);
    gm.TotalAnimals = MakeText(e, "TotalAnimals", ui);
    gm.AnimalKilled = MakeText(e, "AnimalKilled", ui);
    Object& achievement = Make(e, "AchievementPanel", nullptr, false);
    gm.achievmentpanel = achievement.GetHandle();
    gm.achievmentSlider = Make(e, "AchievementSlider", &achievement).AddComponent<Slider>().HandleTo<Slider>();
    Object& sound = Make(e, "EatSound");
    AudioSource& eat = sound.AddComponent<AudioSource>();
    eat.clip = std::make_shared<AudioClip>(AudioClip{"eat", 0.5f});
    gm.eatsound = eat.HandleTo<AudioSource>();
    gm.notenoughPanel = Make(e, "NotEnoughPanel", nullptr, false).GetHandle();

    Object& pause = Make(e, "PausePanel", nullptr, false);
    pause.AddComponent<Pausepanelscript>();
    MakeButton(e, "PauseBtn", ui).onClick->AddSetActiveCall(pause, true);
    MakeButton(e, "ResumeBtn", pause).onClick->AddSetActiveCall(pause, false);

    Object& map = Make(e, "MapCanvas");
    gm.mapCanvas = map.AddComponent<MinimapCanvas>().HandleTo<MinimapCanvas>();
    gm.mapCanvasSetting = map.AddComponent<MinimapSettings>().HandleTo<MinimapSettings>();
}

void BuildResultPanels(Engine& e, Gamemanager& gm, Game_Money& wallet) {
    Object& complete = Make(e, "CompletePanel", nullptr, false);
    gm.gameCompletepanel = complete.GetHandle();
    Completepanelscript& cp = complete.AddComponent<Completepanelscript>();
    cp.Stat1Text = MakeText(e, "Stat1", complete);
    cp.Stat2Text = MakeText(e, "Stat2", complete);
    cp.Stat3Text = MakeText(e, "Stat3", complete);
    cp.game_money = wallet.HandleTo<Game_Money>();
    cp.unlockpanel = Make(e, "UnlockPanel", &complete, false).GetHandle();
    Button& dbl = MakeButton(e, "DoubleRewardBtn", complete);
    dbl.onClick->AddCall(cp, &Completepanelscript::dblreward);
    cp.dblrewardbtn = dbl.object().GetHandle();
    MakeButton(e, "NextBtn", complete).onClick->AddCall(gm, &Gamemanager::Nextbtn);
    MakeButton(e, "CompleteHomeBtn", complete).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& failed = Make(e, "FailedPanel", nullptr, false);
    gm.gameFailedpanel = failed.GetHandle();
    failed.AddComponent<Failpanelscript>().Stat1Text = MakeText(e, "FailStat1", failed);
    MakeButton(e, "RestartBtn", failed).onClick->AddCall(gm, &Gamemanager::Restartbtn);
    MakeButton(e, "FailHomeBtn", failed).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& revive = Make(e, "RevivePanel", nullptr, false);
    gm.gameRevivepanel = revive.GetHandle();
    auto& countdown = revive.AddComponent<Quillmere::ReviveUI>();
    countdown.timeLimit = kReviveTimeLimit;
    countdown.fill = Make(e, "ReviveFill", &revive).AddComponent<Image>().HandleTo<Image>();
    MakeButton(e, "ReviveCoinsBtn", revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFunforcoins);
    MakeButton(e, "ReviveVideoBtn", revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFun);
    Button& giveUp = MakeButton(e, "GiveUpBtn", revive);
    giveUp.onClick->AddCall(countdown, &Quillmere::ReviveUI::Revive);
    giveUp.onClick->AddCall(gm, &Gamemanager::GameoverFun);
}

void BuildGameplay(Engine& e) {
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
    for (const char* light : {"LightDay", "LightFog", "LightNoon", "LightRain"})
        gm.LightSettings.push_back(Make(e, light, nullptr, false).GetHandle());

    Object& eye = Make(e, "MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    OrbitCameraRig& rig = eye.AddComponent<OrbitCameraRig>();
    Make(e, "CameraSetup").AddComponent<CameraScript>().camera = rig.HandleTo<OrbitCameraRig>();
    Object& bar = Make(e, "HealthBar");
    bar.AddComponent<WorldCanvas>();
    bar.AddComponent<Healthholder>();

    BuildWolves(e, gm);
    BuildLevels(e, gm);
    BuildPlayUi(e, gm);
    BuildResultPanels(e, gm, money);
}

}  // namespace

void RegisterLevelScenes(Engine& engine) {
    for (const char* name : {"main", "ThemeLevel", "AnimalSelection"}) engine.RegisterScene(name, [](Engine&) {});
    engine.RegisterScene(kGameplayScene, BuildGameplay);
}

}  // namespace fw::testing
