#include "scenes/MainMenuScene.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/PrizeWheel.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "progress/Game_Money.h"
#include "rewards/CoinCollector.h"
#include "rewards/DailyReward.h"
#include "rewards/SpinWheel.h"
#include "rewards/TimeManager.h"
#include "scenes/SceneUi.h"
#include "screens/Menu.h"
#include "screens/Usernamescript.h"
#include "settings/Mixer.h"
#include "settings/Vibrationscript.h"

namespace fw::scenes {
namespace {

void MakeSettings(Engine& e, Object& canvas) {
    Object& settings = e.CreateObject("Settings", &canvas);
    auto& vibration = settings.AddComponent<Vibrationscript>();
    auto& volumes = settings.AddComponent<Mixer>();
    // The switches live on a panel that opens from the menu; the settings themselves always start.
    Object& panel = MakeNode(e, "SettingsPanel", &canvas, false);
    Button& on = MakeButton(e, "VibrationOn", &panel);
    Button& off = MakeButton(e, "VibrationOff", &panel);
    on.object().AddComponent<Image>();
    off.object().AddComponent<Image>();
    on.onClick->AddCall(vibration, &Vibrationscript::VibrationOnBtnListener);
    off.onClick->AddCall(vibration, &Vibrationscript::VibrationOffBtnListener);
    vibration.vibrationOnBtn = on.object().GetHandle();
    vibration.vibrationOffBtn = off.object().GetHandle();
    vibration.vibrationOntxt = MakeText(e, "VibrationOnText", &on.object(), "ON").HandleTo<Text>();
    vibration.vibrationOfftxt = MakeText(e, "VibrationOffText", &off.object(), "OFF").HandleTo<Text>();
    vibration.dark = {0.1f, 0.1f, 0.1f, 1};
    vibration.light = {1, 1, 1, 1};
    vibration.orangeBtn = NamedSprite("button_orange");
    vibration.blackBtn = NamedSprite("button_black");
    volumes.MusicSlider = MakeSlider(e, "MusicSlider", &panel, 0, 1).HandleTo<Slider>();
    volumes.SoundSlider = MakeSlider(e, "SoundSlider", &panel, 0, 1).HandleTo<Slider>();
    MakeButton(e, "SettingsButton", &canvas).onClick->AddSetActiveCall(panel, true);
    MakeButton(e, "SettingsClose", &panel).onClick->AddSetActiveCall(panel, false);
}

void MakeNamePanel(Engine& e, Object& canvas) {
    Object& panel = e.CreateObject("NamePanel", &canvas);
    auto& names = panel.AddComponent<Usernamescript>();
    auto& field = e.CreateObject("NameField", &panel).AddComponent<InputField>();
    field.characterLimit = 16;
    names.playerName = field.HandleTo<InputField>();
    names.placeholderName = field.HandleTo<InputField>();
    MakeButton(e, "SaveName", &panel).onClick->AddCall(names, &Usernamescript::namesave);
}

void MakeDailyReward(Engine& e, Object& canvas, Game_Money& wallet, Object& coinCounter) {
    Object& manager = e.CreateObject("DailyReward", &canvas);
    auto& daily = manager.AddComponent<DailyReward>();
    daily.game_money = wallet.HandleTo<Game_Money>();
    daily.collectSound = manager.AddComponent<AudioSource>().HandleTo<AudioSource>();
    daily.collectSound->clip = std::make_shared<AudioClip>(AudioClip{"coins_collect", 1.2f});

    Object& panel = MakeNode(e, "DailyRewardPanel", &canvas, false);
    daily.DailyRewardPanel = panel.GetHandle();
    MakeText(e, "RewardTitle", &panel, "Daily Reward");  // child 0
    Object& content = e.CreateObject("RewardContent", &panel);  // child 1
    for (int d = 0; d < 7; ++d) {
        Object& day = e.CreateObject("Day" + std::to_string(d + 1), &content);
        MakeText(e, "Amount", &day, std::to_string(kDailyCoins[d]));
        RewardStruct entry;
        entry.Noofdaybox = MakeNode(e, "Due", &day, false).GetHandle();
        entry.Noofclaimedbox = MakeNode(e, "Claimed", &day, false).GetHandle();
        entry.rewardAmount = kDailyCoins[d];
        daily.rewards.push_back(entry);
    }
    e.CreateObject("CoinSpawner", &content).localPosition = {0, -60, 0};
    MakeButton(e, "ClaimButton", &content).onClick->AddCall(daily, &DailyReward::ClaimBtn, 0);
    daily.DoubleRewardBtn = MakeButton(e, "DoubleRewardButton", &content).HandleTo<Button>();
    Button& tap = MakeButton(e, "TapToContinue", &content);
    tap.onClick->AddCall(daily, &DailyReward::RewardClicked);
    tap.onClick->AddCall(daily, &DailyReward::StartCoinBurst);
    tap.onClick->AddCall(*daily.collectSound, &AudioSource::Play);
    daily.TopToCont = tap.HandleTo<Button>();

    ObjectHandle counter = coinCounter.GetHandle();
    daily.coinTemplate = [counter](Object& coin) {
        coin.AddComponent<Image>().sprite = NamedSprite("coin");
        auto& flight = coin.AddComponent<CoinCollector>();
        flight.coinsBar = counter;
        flight.SetEnabled(false);  // the burst releases coins one by one
    };

    e.CreateObject("TimeManager").AddComponent<TimeManager>();
}

void MakePrizeWheel(Engine& e, Object& canvas, Game_Money& wallet) {
    Object& panel = MakeNode(e, "WheelPanel", &canvas, false);
    Object& wheelObject = e.CreateObject("Wheel", &panel);
    auto& wheel = wheelObject.AddComponent<PrizeWheel>();
    // Small prizes often, big ones rarely: about 290 coins a spin on average.
    wheel.segments = {{50, 20}, {100, 20}, {150, 16}, {200, 14}, {300, 12}, {500, 9}, {1000, 6}, {2000, 3}};
    wheel.spinSeconds = 4.0f;
    wheel.fullTurns = 5;
    auto& screen = wheelObject.AddComponent<SpinWheel>();
    screen.wheel = wheel.HandleTo<PrizeWheel>();
    screen.game_money = wallet.HandleTo<Game_Money>();
    screen.spinNowBtn = MakeButton(e, "SpinNowButton", &panel).HandleTo<Button>();
    screen.freeSpinBtn = MakeButton(e, "FreeSpinButton", &panel).HandleTo<Button>();
    screen.prizeText = MakeText(e, "PrizeText", &panel).HandleTo<Text>();
    MakeButton(e, "WheelButton", &canvas).onClick->AddSetActiveCall(panel, true);
    MakeButton(e, "WheelClose", &panel).onClick->AddSetActiveCall(panel, false);
}

}  // namespace

void BuildMainMenuScene(Engine& e) {
    MakeServices(e);
    Object& canvas = e.CreateObject("Canvas");
    Game_Money& wallet = MakeWallet(e, &canvas);
    Object& menuObject = e.CreateObject("Menu", &canvas);
    auto& menu = menuObject.AddComponent<Menu>();
    menu.loading = MakeLoadingOverlay(e, &canvas, kAnimalSelectionScene).GetHandle();
    MakeButton(e, "PlayButton", &canvas).onClick->AddCall(menu, &Menu::play);
    MakeSettings(e, canvas);
    MakeNamePanel(e, canvas);
    MakeDailyReward(e, canvas, wallet, *e.Find("CoinsLabel", true));
    MakePrizeWheel(e, canvas, wallet);
}

}  // namespace fw::scenes
