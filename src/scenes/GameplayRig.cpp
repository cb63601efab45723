/*
 * Builds the standing parts of a hunting level as engine objects: camera, lighting set-ups,
 * wolves, HUD, prey pointers and result panels. Handles to the parts the level controller works
 * with are left in the Gamemanager, and button clicks are wired back to its methods. The builders
 * keep no state of their own between calls; they meet through the controller's fields and through
 * object names. Order therefore matters: MakeWolves fills gm.playerwolf, which MakePlayUi and
 * MakeResultPanels walk, and MakePlayUi creates the objects that MakeHuntPointers looks up and the
 * notenoughPanel handle that MakeResultPanels copies.
 */
#include "scenes/GameplayRig.h"

#include <memory>
#include <string>

#include "campaign/Wolves.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/OrbitCameraRig.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/UiLayer.h"
#include "hunt/InputReader.h"
#include "hunt/MinimapCanvas.h"
#include "hunt/MinimapRadar.h"
#include "hunt/MinimapSettings.h"
#include "hunt/ScreenIndicators.h"
#include "hunt/WolfHealth.h"
#include "hunt/WolfMovement.h"
#include "level/CameraScript.h"
#include "level/Completepanelscript.h"
#include "level/Failpanelscript.h"
#include "level/FillImageOverTime.h"
#include "level/Gamemanager.h"
#include "level/MyScript.h"
#include "level/Pausepanelscript.h"
#include "level/PlayerHealthBar.h"
#include "level/ReviveUI.h"
#include "progress/Game_Money.h"
#include "relays/OnEvent.h"
#include "scenes/AnimalLooks.h"
#include "scenes/Looks.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneUi.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/Footsteps.h"
#include "wildlife/HuntPrefabs.h"
#include "wildlife/WolfFall.h"

namespace fw::scenes {

using namespace campaign;

namespace {

// Reaches the clock through the object it is given, so the pause panel's callbacks below need to
// capture nothing.
void SetTimeScale(Object& o, float scale) { o.engine().time.timeScale = scale; }

// An inactive pop-up: "<name>" shades the whole screen over the HUD (so nothing under it takes a click)
// and holds the centred "Box" with the title on top, in which what is added stacks in bands.
struct Panel {
    // The part to switch on and off: it carries the shade and the layer, and the box goes with it
    // as its child.
    Object& root;
    Object& box;
};
// `layer` decides what covers what: the fall message sits at 5, ordinary panels at the default 10,
// and the not-enough-coins panel at 20 because it opens on top of the revive panel.
Panel MakePanel(Engine& e, const std::string& name, const std::string& title, Vec2 size, int layer = 10) {
    Object& root = MakeNode(e, name, nullptr, false);
    Image& shade = root.AddComponent<Image>();
    shade.rect.anchorMin = {0, 0};
    shade.rect.anchorMax = {1, 1};
    // With the anchors on opposite corners the size is added to the parent's, so zero means
    // exactly as large as the screen, whatever its resolution.
    shade.rect.size = {0, 0};
    shade.color = {0, 0, 0, 0.35f};
    root.AddComponent<UiLayer>().sortingOrder = layer;
    Object& box = e.CreateObject("Box", &root);
    Image& card = Pin(box.AddComponent<Image>(), kCentre, {}, size);
    card.color = kPanel;
    card.sprite = NamedSprite("ui_panel");
    Style(Heading(MakeText(e, "Title", &box, title)), 38, kTitle);
    return {root, box};
}

// A button of a panel's box: its own band, the button inset in it so that buttons stacked in a box
// keep a gap between them, and a caption in the panels' one size of type.
constexpr int kPanelCaptionSize = 26;
// Returns the button, not the row around it, so that callers can bind actions and add click calls
// in the same expression. The row takes its place in the box in the order of the calls, so that
// order is the order on screen.
Button& PanelButton(Engine& e, Object& box, const std::string& name, const std::string& caption,
                    const std::string& icon) {
    Object& row = e.CreateObject(name + "Row", &box);
    row.AddComponent<Image>().color = {0, 0, 0, 0};  // lays the band out; draws nothing
    Button& b = MakeButton(e, name, &row);
    b.rect.anchorMin = {0, 0};
    b.rect.anchorMax = {1, 1};
    // Taken off the stretched size: a band of 400 by 60 holds a button of 360 by 46, with 20 free
    // at each side and 7 above and below, which leaves 14 between two stacked buttons.
    b.rect.size = {-40, -14};
    Text& text = MakeText(e, "Caption", &b.object(), caption);
    text.fontSize = kPanelCaptionSize;
    // The icon on the left of the band, the caption centred in what is left of it.
    AddIcon(e.CreateObject("Icon", &b.object()), At(Anchor::Left, {18, 0}, {34, 34}), icon);
    text.rect.anchorMin = {0, 0};
    text.rect.anchorMax = {1, 1};
    // The caption is 46 narrower than the button and moved right by half of that, 23, so its right
    // edge stays on the button's edge and only the left one moves in. Change the two numbers
    // together.
    text.rect.position = {23, 0};
    text.rect.size = {-46, 0};
    return b;
}

// A row of a panel's box: `label` on its left half, the text `valueName` (which code fills) on its right.
Text& MakeStatRow(Engine& e, Object& box, const std::string& label, const std::string& valueName) {
    // The row takes its name from the value, not the label, so \"Stat1\" sits in \"Stat1Row\" and
    // the names stay distinct when labels are reworded.
    Object& row = e.CreateObject(valueName + "Row", &box);
    row.AddComponent<Image>().color = {0, 0, 0, 0};  // lays the row out; draws nothing
    Text& name = MakeText(e, "Label", &row, label);
    name.rect.anchorMin = {0, 0};
    name.rect.anchorMax = {0.5f, 1};
    name.rect.size = {0, 0};
    Text& value = MakeText(e, valueName, &row);
    value.rect.anchorMin = {0.5f, 0};
    value.rect.anchorMax = {1, 1};
    value.rect.size = {0, 0};
    return value;
}

}  // namespace

Object& MakeCameraRig(Engine& e) {
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = 70;
    OrbitCameraRig& rig = eye.AddComponent<OrbitCameraRig>();
    rig.orbit(OrbitCameraRig::Middle).height = 1.8f;  // low behind the wolf, the hunt ahead in view
    // Soft but not sluggish: the view stays where the player turned it, holds still under a held key (the
    // wolf steers in it), and settles behind the wolf half a second after the keys are let go.
    rig.damping = 0.12f;
    // At 240 degrees a second a half turn of the view takes at least 0.75 seconds, however hard
    // the player pulls.
    rig.maxTurnDegPerSecond = 240;
    // Slower than the player's own turning: a view left 90 degrees off needs at least 0.6 seconds
    // to come back, after the delay below.
    rig.recenterDegPerSecond = 150;
    rig.recenterDelay = 0.5f;
    e.CreateObject("CameraSetup").AddComponent<CameraScript>().camera = rig.HandleTo<OrbitCameraRig>();
    return eye;
}

// Expects gm.LightSettings to be empty: the indices below count from the front of the list, so
// entries already there would receive the fog and rain effects instead.
void MakeLightingSetups(Engine& e, Gamemanager& gm) {
    // The order fixes the indices: 0 day, 1 fog, 2 noon, 3 rain. A new set-up belongs at the end,
    // or the effects below land on the wrong ones.
    for (const char* light : {"LightDay", "LightFog", "LightNoon", "LightRain"})
        gm.LightSettings.push_back(MakeNode(e, light, nullptr, false).GetHandle());
    gm.LightSettings[1]->AddComponent<ParticleEffect>();  // fog banks
    gm.LightSettings[3]->AddComponent<ParticleEffect>();  // rainfall
    // The loop is given the rain set-up as its parent, not the scene, so that it belongs to that
    // weather alone.
    AddLoop(e, gm.LightSettings[3].Get(), "ambient_rain", MixerGroup::Sound, 0.6f);
}

// Turns the wolf's table stats into the kit's numbers through the campaign's formulas; what is not
// set here keeps the definition's defaults. `wolf` indexes the table unchecked, so the caller must
// keep it in range.
HuntingWolfDef HuntingWolfFor(int wolf) {
    const WolfStats s = kWolves[wolf].stats;
    HuntingWolfDef def;
    def.speed = RunSpeedOf(s);
    def.maxHealth = MaxHealthOf(s);
    def.biteWindow = BiteWindowOf(s);
    def.inputEnabled = false;  // MyScript hands the controls over when the level starts
    return def;
}

// Makes all the showroom's wolves, whichever is to be played. A wolf's place in gm.playerwolf is
// its index in the wolf table, and the scene picks the chosen wolf by that index, so none may be
// skipped or reordered.
void MakeWolves(Engine& e, Gamemanager& gm, Object* view) {
    for (int w = 0; w < kShowroomWolves; ++w) {
        // The set-up function captures the loop's variables by reference, so it must be used up
        // before Instantiate returns and not be kept for later.
        Object& wolf = e.Instantiate(
            [&](Object& o) {
                // Comes first because it supplies the parts used without a check afterwards:
                // WolfMovement two lines on, and WolfHealth once the wolf is made.
                BuildHuntingWolf(o, HuntingWolfFor(w));
                o.AddComponent<MyScript>();
                if (view) o.GetComponent<WolfMovement>()->view = view->GetHandle();
                DressWolf(o, w);
                AddVoice(o, "howl", 2.2f);
                o.AddComponent<Footsteps>().step = std::make_shared<AudioClip>(AudioClip{"step_wolf", 0.12f});
                Object& aim = e.CreateObject("aim" + std::to_string(w), &o);
                aim.tag = "aim";
                // In the wolf's own space, so the point moves and turns with it: raised by 1 to
                // look at the body and not at the ground under its feet.
                aim.localPosition = {0, 1, 0.5f};
            },
            nullptr, "Wolf" + std::to_string(w));
        wolf.GetComponent<WolfHealth>()->onDeath.AddCall(gm, &Gamemanager::ReviveFun);
        wolf.SetActive(false);
        gm.playerwolf.push_back(wolf.GetHandle());
    }
}

// The controls hang under \"UiPanel\" and go away together when it is hidden. The achievement
// panel, the eating sound, the two pop-ups and the map canvas are roots of their own, so hiding
// \"UiPanel\" leaves them as they are.
void MakePlayUi(Engine& e, Gamemanager& gm) {
    Object& ui = e.CreateObject("UiPanel");
    gm.UiPanel = ui.GetHandle();
    gm.eatBtn =
        Pin(BindActions(MakeButton(e, "EatBtn", &ui), {Action::Eat}), kBottomRight, {-20, 130}, {170, 70})
            .HandleTo<Button>();
    gm.eatBtn->object().SetActive(false);
    Button& jump =
        Pin(BindActions(MakeButton(e, "JumpBtn", &ui), {Action::Jump}), kBottomRight, {-210, 20}, {170, 90});
    // A jump is reported to the controller as well as to the wolves; a bite goes to the wolves'
    // readers alone.
    jump.onClick->AddCall(gm, &Gamemanager::jumpbtnfun);
    Button& bite =
        Pin(BindActions(MakeButton(e, "BiteBtn", &ui), {Action::Bite}), kBottomRight, {-20, 20}, {170, 90});
    // Each wolf's reader is wired, so the buttons work for whichever wolf is played without being
    // rewired. With gm.playerwolf still empty the loop does nothing and the buttons would move no
    // wolf.
    for (auto& wolf : gm.playerwolf) {
        InputReader& reader = *wolf->GetComponent<InputReader>();
        jump.onClick->AddCall(reader, &InputReader::PressJump);
        bite.onClick->AddCall(reader, &InputReader::PressBite);
    }
    gm.jumpBtn = jump.HandleTo<Button>();
    Object& stick = e.CreateObject("Joystick", &ui);
    Image& base = Pin(stick.AddComponent<Image>(), kBottomLeft, {40, 30}, {170, 170});
    base.sprite = NamedSprite("icon_stick");
    base.color = {1, 1, 1, 0.35f};
    // The pad takes the same place and size as the image under it, so the area that answers to
    // touch is the disc the player sees. Move or resize both together.
    StickPad& pad = Pin(stick.AddComponent<StickPad>(), kBottomLeft, {40, 30}, {170, 170});
    Image& knob = Pin(e.CreateObject("Knob", &stick).AddComponent<Image>(), kCentre, {}, {70, 70});
    knob.sprite = NamedSprite("icon_knob");
    knob.color = {1, 1, 1, 0.6f};
    pad.knob = knob.HandleTo<Image>();
    // Half the difference between base and knob, (170 - 70) / 2 = 50: at full tilt the knob's edge
    // just meets the edge of the base.
    pad.travel = 50;
    gm.joystick = stick.GetHandle();
    Button& skip = Pin(MakeButton(e, "SkipBtn", &ui), kTopRight, {-20, -70}, {170, 68});
    IconCaption(e, skip, "video", "Skip", 22);
    skip.onClick->AddCall(gm, &Gamemanager::skipbtn);
    // What the count is of: the level is won by eating, not by killing.
    Style(Pin(MakeText(e, "EatenCaption", &ui, "Eaten"), kTopRight, {-175, -16}, {90, 44}), 24);
    // The counter is laid out by hand from the screen's right edge: the total covers 20 to 80, the
    // slash 80 to 110, the eaten count 110 to 170 and the caption 175 to 265. Widening one part
    // means moving those to its left.
    gm.AnimalKilled =
        Pin(MakeText(e, "AnimalKilled", &ui), kTopRight, {-110, -16}, {60, 44}).HandleTo<Text>();
    Pin(MakeText(e, "KillsOf", &ui, "/"), kTopRight, {-80, -16}, {30, 44});
    gm.TotalAnimals = Pin(MakeText(e, "TotalAnimals", &ui), kTopRight, {-20, -16}, {60, 44}).HandleTo<Text>();
    Slider& health = Pin(MakeSlider(e, "WolfHealthBar", &ui, 0, 1), kTopLeft, {20, -70}, {260, 22});
    // A display only: the player must not be able to drag the health.
    health.interactable = false;
    health.object().AddComponent<PlayerHealthBar>().bar = health.HandleTo<Slider>();

    Object& achievement = MakeNode(e, "AchievementPanel", nullptr, false);
    gm.achievmentpanel = achievement.GetHandle();
    Slider& progress = Pin(e.CreateObject("AchievementSlider", &achievement).AddComponent<Slider>(), kTop,
                           {0, -80}, {420, 26});
    progress.interactable = false;
    gm.achievmentSlider = progress.HandleTo<Slider>();
    Style(Pin(MakeText(e, "AchievementCaption", &achievement, "Animals eaten"), kTop, {0, -40}, {420, 36}),
          26);
    AudioSource& eat = e.CreateObject("EatSound").AddComponent<AudioSource>();
    eat.clip = std::make_shared<AudioClip>(AudioClip{"eat", 0.5f});
    eat.outputGroup = MixerGroup::Sound;
    gm.eatsound = eat.HandleTo<AudioSource>();
    Panel notEnough =
        MakePanel(e, "NotEnoughPanel", "Not enough coins", {420, 200}, 20);  // over the revive offer
    BindActions(PanelButton(e, notEnough.box, "NotEnoughOk", "OK", "check"), {Action::Back, Action::Confirm})
        .onClick->AddSetActiveCall(notEnough.root, false);
    gm.notenoughPanel = notEnough.root.GetHandle();

    Panel paused = MakePanel(e, "PausePanel", "Paused", {440, 330});
    Object& pause = paused.root;
    pause.AddComponent<Pausepanelscript>();
    // The clock follows the panel's being open, not the buttons, so any way of closing the panel
    // starts the game again. Closing sets the scale to 1, not to the value it had before the
    // pause.
    auto& stillness = pause.AddComponent<OnEvent>();
    stillness.onEnable.AddCall(pause, [](Object& o) { SetTimeScale(o, 0); });
    stillness.onDisable.AddCall(pause, [](Object& o) { SetTimeScale(o, 1); });
    // Back pauses a level and resumes it; it never leaves one: Home and Restart ask for a tap.
    Button& pauseBtn = Pin(BindActions(MakeButton(e, "PauseBtn", &ui), {Action::Back, Action::Pause}), kTop,
                           {0, -16}, {150, 68});
    IconCaption(e, pauseBtn, "pause", "Pause", 22);
    pauseBtn.onClick->AddSetActiveCall(pause, true);
    BindActions(PanelButton(e, paused.box, "ResumeBtn", "Resume", "play"), {Action::Back, Action::Pause})
        .onClick->AddSetActiveCall(pause, false);
    PanelButton(e, paused.box, "PauseRestartBtn", "Restart", "restart")
        .onClick->AddCall(gm, &Gamemanager::Restartbtn);
    PanelButton(e, paused.box, "PauseHomeBtn", "Home", "home").onClick->AddCall(gm, &Gamemanager::Homebtn);

    Object& map = e.CreateObject("MapCanvas");
    gm.mapCanvas = map.AddComponent<MinimapCanvas>().HandleTo<MinimapCanvas>();
    gm.mapCanvasSetting = map.AddComponent<MinimapSettings>().HandleTo<MinimapSettings>();
    Pin(map.AddComponent<Image>(), kTopLeft, {20, -104}, {180, 180}).color = {0.05f, 0.1f, 0.05f, 0.55f};
    // The wolf is named by its tag, not by a handle, since which of the wolves will be in play is
    // not settled here.
    map.AddComponent<MinimapRadar>().playerTag = AiBehaviour::kWolfTag;
    Pin(e.CreateObject("RadarCentre", &map).AddComponent<Image>(), kCentre, {}, {10, 10}).sprite =
        NamedSprite("marker_white");
}

// Finds the radar, the HUD and the map by type and name, and passes quietly over any that is not
// there, so called before MakePlayUi it would leave the radar without a view and the arrows with
// nothing to avoid. Only direct children of \"UiPanel\" are looked at, and only buttons, pads and
// sliders count: the joystick is entered by its pad, and the counter's texts are left out.
void MakeHuntPointers(Engine& e, Object& eye) {
    if (auto* radar = e.FindObjectOfType<MinimapRadar>()) radar->view = eye.GetHandle();
    auto& pointers = e.CreateObject("Indicators").AddComponent<ScreenIndicators>();
    pointers.view = eye.GetHandle();
    // Arrows keep off the controls and the map, so none hides a button's caption.
    if (Object* ui = e.Find("UiPanel", true))
        for (auto& child : ui->children())
            for (Widget* w : child->GetComponents<Widget>())
                if (dynamic_cast<Button*>(w) || dynamic_cast<StickPad*>(w) || dynamic_cast<Slider*>(w))
                    pointers.keepClear.push_back(w->HandleTo<Widget>());
    if (Object* map = e.Find("MapCanvas", true))
        if (auto* image = map->GetComponent<Image>()) pointers.keepClear.push_back(image->HandleTo<Widget>());
}

// Makes the three ways a hunt can end or be held up: won, lost, and the offer to revive. Needs the
// wolves and the not-enough-coins panel to exist already, because their handles are read here and
// not looked up later.
void MakeResultPanels(Engine& e, Gamemanager& gm, Game_Money& wallet, float reviveSeconds) {
    Panel won = MakePanel(e, "CompletePanel", "Level complete!", {560, 660});
    Object& complete = won.root;
    gm.gameCompletepanel = complete.GetHandle();
    Completepanelscript& cp = complete.AddComponent<Completepanelscript>();
    cp.Stat1Text = MakeStatRow(e, won.box, "Animals", "Stat1").HandleTo<Text>();
    cp.Stat2Text = MakeStatRow(e, won.box, "Eaten", "Stat2").HandleTo<Text>();
    Text& coins = MakeStatRow(e, won.box, "Coins won", "Stat3");
    cp.Stat3Text = coins.HandleTo<Text>();
    cp.game_money = wallet.HandleTo<Game_Money>();
    // A wallet without a text on screen is allowed; the coins are then given no target. With
    // several texts the first one is the target.
    if (!wallet.Money_Text.empty()) coins.coinsFlyTo = wallet.Money_Text[0];  // the winnings fly there
    // The kills fill the panel's bar as it opens.
    Image& kills = e.CreateObject("KillsBar", &won.box).AddComponent<Image>();
    kills.color = {0.95f, 0.75f, 0.2f, 1};
    kills.sprite = NamedSprite("ui_chip");
    // What the band measures: it fills as the hunt's prey is counted.
    Text& measured = MakeText(e, "KillsCaption", &kills.object(), "Hunt complete: every prey eaten");
    measured.rect.anchorMin = {0, 0};
    measured.rect.anchorMax = {1, 1};
    measured.rect.size = {0, 0};
    Style(measured, 22, {0.15f, 0.1f, 0.02f, 1});
    auto& fillIn = complete.AddComponent<FillImageOverTime>();
    fillIn.imageToFill = kills.HandleTo<Image>();
    // The target is fixed at full and not worked out from the count, since this panel stands for a
    // hunt already won.
    fillIn.fillValue = 1;
    fillIn.transitionTime = 1;
    // Inactive in its own right, so opening the complete panel does not show it; the panel's
    // script holds the handle to do so.
    Object& unlock = MakeNode(e, "UnlockPanel", &won.box, false);
    // The second wolf, which the third level won gives.
    MakeText(e, "UnlockText", &unlock, std::string(kWolves[1].name) + " joins your pack!");
    cp.unlockpanel = unlock.GetHandle();
    // Both sounds are children of the panel and play on being enabled, so opening the panel starts
    // them and no code has to.
    AddVoice(e.CreateObject("CompleteSound", &complete), "level_complete", 2, false).playOnEnable = true;
    AddVoice(e.CreateObject("CoinsSound", &complete), "coins_reward", 1, false).playOnEnable =
        true;  // as they fly
    Button& dbl = PanelButton(e, won.box, "DoubleRewardBtn", "Double the coins", "video");
    dbl.onClick->AddCall(cp, &Completepanelscript::dblreward);
    cp.dblrewardbtn = dbl.object().GetHandle();
    // Confirm is bound to the button that carries the game on, here and on the failed panel;
    // doubling the coins and going home take a click of their own.
    BindActions(PanelButton(e, won.box, "NextBtn", "Next", "next"), {Action::Confirm})
        .onClick->AddCall(gm, &Gamemanager::Nextbtn);
    PanelButton(e, won.box, "CompleteHomeBtn", "Home", "home").onClick->AddCall(gm, &Gamemanager::Homebtn);

    Panel lost = MakePanel(e, "FailedPanel", "Level failed", {440, 330});
    Object& failed = lost.root;
    gm.gameFailedpanel = failed.GetHandle();
    AddVoice(e.CreateObject("FailSound", &failed), "level_fail", 2, false).playOnEnable = true;
    failed.AddComponent<Failpanelscript>().Stat1Text =
        MakeStatRow(e, lost.box, "Kills needed", "FailStat1").HandleTo<Text>();
    BindActions(PanelButton(e, lost.box, "RestartBtn", "Restart", "restart"), {Action::Confirm})
        .onClick->AddCall(gm, &Gamemanager::Restartbtn);
    PanelButton(e, lost.box, "FailHomeBtn", "Home", "home").onClick->AddCall(gm, &Gamemanager::Homebtn);

    // The 100 is plain text here and in the pay button's caption below, not drawn from a constant,
    // so a new price has to be written in both places.
    Panel offer = MakePanel(e, "RevivePanel", "Revive for 100 coins?", {500, 490});
    Object& revive = offer.root;
    gm.gameRevivepanel = revive.GetHandle();
    auto& countdown = revive.AddComponent<Quillmere::ReviveUI>();
    countdown.timeLimit = reviveSeconds;
    Image& fill = e.CreateObject("ReviveFill", &offer.box).AddComponent<Image>();
    fill.color = {0.85f, 0.25f, 0.2f, 1};
    fill.sprite = NamedSprite("ui_chip");
    countdown.fill = fill.HandleTo<Image>();
    countdown.label = MakeText(e, "ReviveCountdown", &offer.box).HandleTo<Text>();
    Button& pay = PanelButton(e, offer.box, "ReviveCoinsBtn", "Pay 100 coins", "coin");
    pay.onClick->AddCall(gm, &Gamemanager::ReviveResumeFunforcoins);
    // Picks up the caption that PanelButton put in the button. The result is used without a check,
    // so the button must keep a Text, and another one placed ahead of the caption would be taken
    // in its stead.
    countdown.price = pay.object().GetComponentInChildren<Text>(true)->HandleTo<Text>();
    // Copies the handle as it is now: MakePlayUi must have run, or the countdown is left with an
    // empty one.
    countdown.popUp = gm.notenoughPanel;
    PanelButton(e, offer.box, "ReviveVideoBtn", "Watch a video", "video")
        .onClick->AddCall(gm, &Gamemanager::ReviveResumeFun);
    Button& giveUp = PanelButton(e, offer.box, "GiveUpBtn", "Give up", "close");
    // One click makes two calls, the countdown's added first and the controller's second; the pay
    // and video buttons call the controller alone.
    giveUp.onClick->AddCall(countdown, &Quillmere::ReviveUI::Revive);
    giveUp.onClick->AddCall(gm, &Gamemanager::GameoverFun);

    // Between the wolf's fall and the offer: the HUD has gone, the message says why.
    Text& said = Pin(MakeText(e, "FallMessage", nullptr, "You fell"), kCentre, {0, 60}, {640, 90});
    said.fontSize = 64;
    Object& fell = said.object();
    fell.AddComponent<UiLayer>().sortingOrder = 5;
    fell.SetActive(false);
    for (auto& wolf : gm.playerwolf)
        if (auto* fall = wolf->GetComponent<WolfFall>()) {
            // All the wolves share the one message, which is enough because a single wolf is in
            // play.
            fall->message = fell.GetHandle();
            // Taken from the controller's own delay, so the message lasts as long as the wait for
            // the offer even if that delay is changed.
            fall->messageSeconds = Gamemanager::kReviveOfferDelay;
        }
}

}  // namespace fw::scenes
