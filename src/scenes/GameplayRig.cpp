#include "scenes/GameplayRig.h"

#include <memory>
#include <string>

#include "level/CameraScript.h"
#include "level/Completepanelscript.h"
#include "level/Failpanelscript.h"
#include "level/Gamemanager.h"
#include "level/Pausepanelscript.h"
#include "level/PlayerHealthBar.h"
#include "level/ReviveUI.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/MinimapCanvas.h"
#include "platform/MinimapSettings.h"
#include "platform/OrbitCameraRig.h"
#include "platform/ParticleEffect.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/WolfHealth.h"
#include "platform/kit/WolfMovement.h"
#include "platform/ui/Image.h"
#include "level/MyScript.h"
#include "progress/Game_Money.h"
#include "relays/OnEvent.h"
#include "scenes/Looks.h"
#include "scenes/SceneUi.h"
#include "scenes/Wolves.h"

namespace fw::scenes {
namespace {

void SetTimeScale(Object& o, float scale) { o.engine().time.timeScale = scale; }

// Fur tints of the six wolves, grey to black.
constexpr Color kWolfColors[kShowroomWolves] = {{0.55f, 0.55f, 0.58f, 1}, {0.62f, 0.5f, 0.38f, 1},
                                                {0.85f, 0.85f, 0.88f, 1}, {0.4f, 0.32f, 0.25f, 1},
                                                {0.3f, 0.3f, 0.34f, 1},   {0.12f, 0.12f, 0.14f, 1}};

}  // namespace

Object& MakeCameraRig(Engine& e) {
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    OrbitCameraRig& rig = eye.AddComponent<OrbitCameraRig>();
    e.CreateObject("CameraSetup").AddComponent<CameraScript>().camera = rig.HandleTo<OrbitCameraRig>();
    return eye;
}

void MakeLightingSetups(Engine& e, Gamemanager& gm) {
    for (const char* light : {"LightDay", "LightFog", "LightNoon", "LightRain"})
        gm.LightSettings.push_back(MakeNode(e, light, nullptr, false).GetHandle());
    gm.LightSettings[1]->AddComponent<ParticleEffect>();  // fog banks
    gm.LightSettings[3]->AddComponent<ParticleEffect>();  // rainfall
}

void MakeWolves(Engine& e, Gamemanager& gm, Object* view) {
    for (int w = 0; w < kShowroomWolves; ++w) {
        Object& wolf = e.Instantiate(
            [&](Object& o) {
                BuildHuntingWolf(o, HuntingWolfFor(w));
                o.AddComponent<MyScript>();
                if (view) o.GetComponent<WolfMovement>()->view = view->GetHandle();
                AddLook(o, LookKind::Capsule, {1.0f, 1.2f, 1.0f}, kWolfColors[w], {0, 0.6f, 0});
                Object& aim = e.CreateObject("aim" + std::to_string(w), &o);
                aim.tag = "aim";
                aim.localPosition = {0, 1, 0.5f};
            },
            nullptr, "Wolf" + std::to_string(w));
        wolf.GetComponent<WolfHealth>()->onDeath.AddCall(gm, &Gamemanager::ReviveFun);
        wolf.SetActive(false);
        gm.playerwolf.push_back(wolf.GetHandle());
    }
}

void MakePlayUi(Engine& e, Gamemanager& gm) {
    Object& ui = e.CreateObject("UiPanel");
    gm.UiPanel = ui.GetHandle();
    gm.eatBtn = MakeButton(e, "EatBtn", &ui).HandleTo<Button>();
    gm.eatBtn->object().SetActive(false);
    Button& jump = MakeButton(e, "JumpBtn", &ui);
    jump.onClick->AddCall(gm, &Gamemanager::jumpbtnfun);
    Button& bite = MakeButton(e, "BiteBtn", &ui);
    for (auto& wolf : gm.playerwolf) {
        InputReader& reader = *wolf->GetComponent<InputReader>();
        jump.onClick->AddCall(reader, &InputReader::PressJump);
        bite.onClick->AddCall(reader, &InputReader::PressBite);
    }
    gm.jumpBtn = jump.HandleTo<Button>();
    gm.joystick = e.CreateObject("Joystick", &ui).GetHandle();
    MakeButton(e, "SkipBtn", &ui).onClick->AddCall(gm, &Gamemanager::skipbtn);
    gm.TotalAnimals = MakeText(e, "TotalAnimals", &ui).HandleTo<Text>();
    gm.AnimalKilled = MakeText(e, "AnimalKilled", &ui).HandleTo<Text>();
    Slider& health = MakeSlider(e, "WolfHealthBar", &ui, 0, 1);
    health.interactable = false;
    health.object().AddComponent<PlayerHealthBar>().bar = health.HandleTo<Slider>();

    Object& achievement = MakeNode(e, "AchievementPanel", nullptr, false);
    gm.achievmentpanel = achievement.GetHandle();
    gm.achievmentSlider = e.CreateObject("AchievementSlider", &achievement).AddComponent<Slider>().HandleTo<Slider>();
    AudioSource& eat = e.CreateObject("EatSound").AddComponent<AudioSource>();
    eat.clip = std::make_shared<AudioClip>(AudioClip{"eat", 0.5f});
    gm.eatsound = eat.HandleTo<AudioSource>();
    Object& notEnough = MakeNode(e, "NotEnoughPanel", nullptr, false);
    MakeText(e, "NotEnoughText", &notEnough, "Not enough coins");
    MakeButton(e, "NotEnoughOk", &notEnough).onClick->AddSetActiveCall(notEnough, false);
    gm.notenoughPanel = notEnough.GetHandle();

    Object& pause = MakeNode(e, "PausePanel", nullptr, false);
    pause.AddComponent<Pausepanelscript>();
    auto& stillness = pause.AddComponent<OnEvent>();
    stillness.onEnable.AddCall(pause, [](Object& o) { SetTimeScale(o, 0); });
    stillness.onDisable.AddCall(pause, [](Object& o) { SetTimeScale(o, 1); });
    MakeButton(e, "PauseBtn", &ui).onClick->AddSetActiveCall(pause, true);
    MakeButton(e, "ResumeBtn", &pause).onClick->AddSetActiveCall(pause, false);
    MakeButton(e, "PauseRestartBtn", &pause).onClick->AddCall(gm, &Gamemanager::Restartbtn);
    MakeButton(e, "PauseHomeBtn", &pause).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& map = e.CreateObject("MapCanvas");
    gm.mapCanvas = map.AddComponent<MinimapCanvas>().HandleTo<MinimapCanvas>();
    gm.mapCanvasSetting = map.AddComponent<MinimapSettings>().HandleTo<MinimapSettings>();
}

void MakeResultPanels(Engine& e, Gamemanager& gm, Game_Money& wallet, float reviveSeconds) {
    Object& complete = MakeNode(e, "CompletePanel", nullptr, false);
    gm.gameCompletepanel = complete.GetHandle();
    Completepanelscript& cp = complete.AddComponent<Completepanelscript>();
    cp.Stat1Text = MakeText(e, "Stat1", &complete).HandleTo<Text>();
    cp.Stat2Text = MakeText(e, "Stat2", &complete).HandleTo<Text>();
    cp.Stat3Text = MakeText(e, "Stat3", &complete).HandleTo<Text>();
    cp.game_money = wallet.HandleTo<Game_Money>();
    Object& unlock = MakeNode(e, "UnlockPanel", &complete, false);
    MakeText(e, "UnlockText", &unlock, "A new wolf joins your pack!");
    cp.unlockpanel = unlock.GetHandle();
    Button& dbl = MakeButton(e, "DoubleRewardBtn", &complete);
    dbl.onClick->AddCall(cp, &Completepanelscript::dblreward);
    cp.dblrewardbtn = dbl.object().GetHandle();
    MakeButton(e, "NextBtn", &complete).onClick->AddCall(gm, &Gamemanager::Nextbtn);
    MakeButton(e, "CompleteHomeBtn", &complete).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& failed = MakeNode(e, "FailedPanel", nullptr, false);
    gm.gameFailedpanel = failed.GetHandle();
    failed.AddComponent<Failpanelscript>().Stat1Text = MakeText(e, "FailStat1", &failed).HandleTo<Text>();
    MakeButton(e, "RestartBtn", &failed).onClick->AddCall(gm, &Gamemanager::Restartbtn);
    MakeButton(e, "FailHomeBtn", &failed).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& revive = MakeNode(e, "RevivePanel", nullptr, false);
    gm.gameRevivepanel = revive.GetHandle();
    auto& countdown = revive.AddComponent<Quillmere::ReviveUI>();
    countdown.timeLimit = reviveSeconds;
    countdown.fill = e.CreateObject("ReviveFill", &revive).AddComponent<Image>().HandleTo<Image>();
    MakeButton(e, "ReviveCoinsBtn", &revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFunforcoins);
    MakeButton(e, "ReviveVideoBtn", &revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFun);
    Button& giveUp = MakeButton(e, "GiveUpBtn", &revive);
    giveUp.onClick->AddCall(countdown, &Quillmere::ReviveUI::Revive);
    giveUp.onClick->AddCall(gm, &Gamemanager::GameoverFun);
}

}  // namespace fw::scenes
