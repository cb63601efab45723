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
#include "platform/MinimapRadar.h"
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
#include "wildlife/AiBehaviour.h"

namespace fw::scenes {
namespace {

void SetTimeScale(Object& o, float scale) { o.engine().time.timeScale = scale; }

// An inactive panel: a centred backdrop with its title on top; what is added below it stacks in bands.
Object& MakePanel(Engine& e, const std::string& name, const std::string& title, Vec2 size = {520, 460}) {
    Object& panel = MakeNode(e, name, nullptr, false);
    Pin(panel.AddComponent<Image>(), kCentre, {}, size).color = {0.08f, 0.1f, 0.08f, 0.85f};
    MakeText(e, "Title", &panel, title).fontSize = 32;
    return panel;
}

// Fur tints of the six wolves, grey to black.
constexpr Color kWolfColors[kShowroomWolves] = {{0.55f, 0.55f, 0.58f, 1}, {0.62f, 0.5f, 0.38f, 1},
                                                {0.85f, 0.85f, 0.88f, 1}, {0.4f, 0.32f, 0.25f, 1},
                                                {0.3f, 0.3f, 0.34f, 1},   {0.12f, 0.12f, 0.14f, 1}};

}  // namespace

Object& MakeCameraRig(Engine& e) {
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = 70;
    OrbitCameraRig& rig = eye.AddComponent<OrbitCameraRig>();
    rig.orbit(OrbitCameraRig::Middle).height = 1.8f;  // low behind the wolf, the hunt ahead in view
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
                DressQuadruped(o, {0.55f, 0.55f, 1.4f}, 0.45f, kWolfColors[w]);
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
    gm.eatBtn = Pin(MakeButton(e, "EatBtn", &ui), kBottomRight, {-20, 130}, {170, 70}).HandleTo<Button>();
    gm.eatBtn->object().SetActive(false);
    Button& jump = Pin(MakeButton(e, "JumpBtn", &ui), kBottomRight, {-210, 20}, {170, 90});
    jump.onClick->AddCall(gm, &Gamemanager::jumpbtnfun);
    Button& bite = Pin(MakeButton(e, "BiteBtn", &ui), kBottomRight, {-20, 20}, {170, 90});
    for (auto& wolf : gm.playerwolf) {
        InputReader& reader = *wolf->GetComponent<InputReader>();
        jump.onClick->AddCall(reader, &InputReader::PressJump);
        bite.onClick->AddCall(reader, &InputReader::PressBite);
    }
    gm.jumpBtn = jump.HandleTo<Button>();
    Object& stick = e.CreateObject("Joystick", &ui);
    Pin(stick.AddComponent<Image>(), kBottomLeft, {40, 30}, {170, 170}).color = {1, 1, 1, 0.25f};
    gm.joystick = stick.GetHandle();
    Pin(MakeButton(e, "SkipBtn", &ui), kTopRight, {-20, -70}, {150, 44}).onClick->AddCall(gm, &Gamemanager::skipbtn);
    gm.AnimalKilled = Pin(MakeText(e, "AnimalKilled", &ui), kTopRight, {-110, -16}, {60, 44}).HandleTo<Text>();
    Pin(MakeText(e, "KillsOf", &ui, "/"), kTopRight, {-80, -16}, {30, 44});
    gm.TotalAnimals = Pin(MakeText(e, "TotalAnimals", &ui), kTopRight, {-20, -16}, {60, 44}).HandleTo<Text>();
    Slider& health = Pin(MakeSlider(e, "WolfHealthBar", &ui, 0, 1), kTopLeft, {20, -70}, {260, 22});
    health.interactable = false;
    health.object().AddComponent<PlayerHealthBar>().bar = health.HandleTo<Slider>();

    Object& achievement = MakeNode(e, "AchievementPanel", nullptr, false);
    gm.achievmentpanel = achievement.GetHandle();
    Slider& progress = Pin(e.CreateObject("AchievementSlider", &achievement).AddComponent<Slider>(), kTop, {0, -80},
                           {420, 26});
    progress.interactable = false;
    gm.achievmentSlider = progress.HandleTo<Slider>();
    AudioSource& eat = e.CreateObject("EatSound").AddComponent<AudioSource>();
    eat.clip = std::make_shared<AudioClip>(AudioClip{"eat", 0.5f});
    gm.eatsound = eat.HandleTo<AudioSource>();
    Object& notEnough = MakePanel(e, "NotEnoughPanel", "Not enough coins", {420, 200});
    MakeButton(e, "NotEnoughOk", &notEnough).onClick->AddSetActiveCall(notEnough, false);
    gm.notenoughPanel = notEnough.GetHandle();

    Object& pause = MakePanel(e, "PausePanel", "Paused", {420, 300});
    pause.AddComponent<Pausepanelscript>();
    auto& stillness = pause.AddComponent<OnEvent>();
    stillness.onEnable.AddCall(pause, [](Object& o) { SetTimeScale(o, 0); });
    stillness.onDisable.AddCall(pause, [](Object& o) { SetTimeScale(o, 1); });
    Pin(MakeButton(e, "PauseBtn", &ui), kTop, {0, -16}, {130, 44}).onClick->AddSetActiveCall(pause, true);
    MakeButton(e, "ResumeBtn", &pause).onClick->AddSetActiveCall(pause, false);
    MakeButton(e, "PauseRestartBtn", &pause).onClick->AddCall(gm, &Gamemanager::Restartbtn);
    MakeButton(e, "PauseHomeBtn", &pause).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& map = e.CreateObject("MapCanvas");
    gm.mapCanvas = map.AddComponent<MinimapCanvas>().HandleTo<MinimapCanvas>();
    gm.mapCanvasSetting = map.AddComponent<MinimapSettings>().HandleTo<MinimapSettings>();
    Pin(map.AddComponent<Image>(), kTopLeft, {20, -104}, {180, 180}).color = {0.05f, 0.1f, 0.05f, 0.55f};
    map.AddComponent<MinimapRadar>().playerTag = AiBehaviour::kWolfTag;
    Pin(e.CreateObject("RadarCentre", &map).AddComponent<Image>(), kCentre, {}, {10, 10}).sprite =
        NamedSprite("marker_white");
}

void MakeResultPanels(Engine& e, Gamemanager& gm, Game_Money& wallet, float reviveSeconds) {
    Object& complete = MakePanel(e, "CompletePanel", "Level complete!");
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

    Object& failed = MakePanel(e, "FailedPanel", "Level failed", {420, 300});
    gm.gameFailedpanel = failed.GetHandle();
    failed.AddComponent<Failpanelscript>().Stat1Text = MakeText(e, "FailStat1", &failed).HandleTo<Text>();
    MakeButton(e, "RestartBtn", &failed).onClick->AddCall(gm, &Gamemanager::Restartbtn);
    MakeButton(e, "FailHomeBtn", &failed).onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& revive = MakePanel(e, "RevivePanel", "Revive for 100 coins?", {460, 360});
    gm.gameRevivepanel = revive.GetHandle();
    auto& countdown = revive.AddComponent<Quillmere::ReviveUI>();
    countdown.timeLimit = reviveSeconds;
    Image& fill = e.CreateObject("ReviveFill", &revive).AddComponent<Image>();
    fill.color = {0.85f, 0.25f, 0.2f, 1};
    countdown.fill = fill.HandleTo<Image>();
    MakeButton(e, "ReviveCoinsBtn", &revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFunforcoins);
    MakeButton(e, "ReviveVideoBtn", &revive).onClick->AddCall(gm, &Gamemanager::ReviveResumeFun);
    Button& giveUp = MakeButton(e, "GiveUpBtn", &revive);
    giveUp.onClick->AddCall(countdown, &Quillmere::ReviveUI::Revive);
    giveUp.onClick->AddCall(gm, &Gamemanager::GameoverFun);
}

}  // namespace fw::scenes
