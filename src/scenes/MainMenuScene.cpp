/*
 * Builds the main menu as a tree of objects under one canvas: each helper creates a panel, adds
 * the component that runs it, and links the two through handles and button calls. Nothing here
 * runs the menu itself; once built, presses go from a button's onClick to a component method or
 * simply switch a panel on or off. The popups start inactive. The reward and wheel helpers share
 * the one wallet, which therefore has to be made before them. The order in which the helpers run
 * also decides which button answers Back first.
 */
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <string>

#include "campaign/Wolves.h"
#include "engine/AudioSource.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "hunt/PrizeWheel.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "progress/addcoinonbtnclick.h"
#include "relays/MessageRelay.h"
#include "rewards/CoinCollector.h"
#include "rewards/DailyReward.h"
#include "rewards/SpinWheel.h"
#include "rewards/TimeManager.h"
#include "scenes/MenuClearing.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneUi.h"
#include "screens/Menu.h"
#include "screens/MenuReveal.h"
#include "screens/Usernamescript.h"
#include "services/JsonParsing.h"
#include "settings/GraphicsSettings.h"
#include "settings/Mixer.h"
#include "settings/Vibrationscript.h"

namespace fw::scenes {
namespace {

constexpr int kBannerEvery = 2;       // menu starts per cross-promotion banner
constexpr float kBannerSeconds = 20;  // on screen before it puts itself away

// Puts the three settings components on "Settings", which stays active, and their controls on a
// separate panel that starts inactive. Were the components on the panel, they would be inactive
// along with it until the player opened it. The controls are created and wired first and laid out
// afterwards.
void MakeSettings(Engine& e, Object& canvas) {
    Object& settings = e.CreateObject("Settings", &canvas);
    auto& vibration = settings.AddComponent<Vibrationscript>();
    auto& volumes = settings.AddComponent<Mixer>();
    auto& graphics = settings.AddComponent<GraphicsSettings>();
    // The switches live on a panel that opens from the menu; the settings themselves always start.
    Object& panel = MakeNode(e, "SettingsPanel", &canvas, false);
    // Both switches get an Image of their own here. The layout loop further down fetches it with
    // GetComponent and uses the result unchecked, so neither may lose it.
    Button& on = MakeButton(e, "VibrationOn", &panel);
    Button& off = MakeButton(e, "VibrationOff", &panel);
    on.object().AddComponent<Image>();
    off.object().AddComponent<Image>();
    on.onClick->AddCall(vibration, &Vibrationscript::VibrationOnBtnListener);
    off.onClick->AddCall(vibration, &Vibrationscript::VibrationOffBtnListener);
    // The component receives the button objects as well as their texts and the two sprites and
    // colours, so it has what it needs to restyle the pair when the choice changes.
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
    Button& quality = MakeButton(e, "QualityButton", &panel);
    quality.onClick->AddCall(graphics, &GraphicsSettings::NextQuality);
    Button& rate = MakeButton(e, "FrameRateButton", &panel);
    rate.onClick->AddCall(graphics, &GraphicsSettings::NextFrameRate);
    Button& open = MakeButton(e, "SettingsButton", &canvas);
    open.onClick->AddSetActiveCall(panel, true);
    Button& close = MakeButton(e, "SettingsClose", &panel);
    close.onClick->AddSetActiveCall(panel, false);
    BindActions(close, {Action::Back});

    // Label, then control, one row each; the card is 600 wide and 570 high.
    Place(open, Anchor::Centre, {-140, -120}, {250, 68});
    IconCaption(e, open, "gear", "Settings");
    MakePopup(e, panel, {600, 570}, "Settings");
    // Row centres are 70 apart and the controls 66 high, which leaves 4 between neighbours. The
    // order must match the labels: rows[2] is used for the vibration switches because "Vibration"
    // is labels[2]. The last row ends at -115 - 33 = -148, clear of the Close button, whose top is
    // at -220 + 33 = -187.
    const float rows[] = {165, 95, 25, -45, -115};
    const char* labels[] = {"Music", "Sound", "Vibration", "Quality", "Frame rate"};
    // The bound 5 is written out, so a new setting needs an entry in both arrays and a higher
    // bound, as well as a taller card.
    for (int i = 0; i < 5; ++i)
        MakeLabel(e, std::string(labels[i]) + "Label", panel, labels[i],
                  At(Anchor::Centre, {-175, rows[i]}, {170, 44}), 26);
    Place(*volumes.MusicSlider, Anchor::Centre, {75, rows[0]}, {300, 66});
    Place(*volumes.SoundSlider, Anchor::Centre, {75, rows[1]}, {300, 66});
    // The two switches share the control column: 140 wide at 0 and 150, they cover -70 to 70 and
    // 80 to 220, with 10 between them.
    for (Button* b : {&on, &off}) {
        Place(*b, Anchor::Centre, {b == &on ? 0.0f : 150.0f, rows[2]}, {140, 66});
        // Copied after Place, since that call gives the button its final rect. The Image is a
        // separate component and keeps its own copy, so moving a button later means moving its
        // Image too.
        b->object().GetComponent<Image>()->rect = b->rect;  // the switch's look covers the button
    }
    // Passing the text's own colour back to Style changes the size only and leaves the colour as
    // it was.
    for (Text* t : {vibration.vibrationOntxt.Get(), vibration.vibrationOfftxt.Get()})
        Style(Place(*t, Filling()), 24, t->color);
    // Each press moves a choice on to the next one, which its caption shows.
    Place(quality, Anchor::Centre, {75, rows[3]}, {290, 66});
    // The caption starts empty, and its handle goes to the settings component, which can then
    // write the current choice into it. The frame rate button works the same way.
    graphics.qualityText = Caption(e, quality, "").HandleTo<Text>();
    Place(rate, Anchor::Centre, {75, rows[4]}, {290, 66});
    graphics.frameRateText = Caption(e, rate, "").HandleTo<Text>();
    Place(close, Anchor::Centre, {0, -220}, {220, 66});
    IconCaption(e, close, "close", "Close");
}

// Wires the name field and its Save button to one component. Unlike the popups, this panel is
// created active and has no button that opens or closes it.
void MakeNamePanel(Engine& e, Object& canvas) {
    Object& panel = e.CreateObject("NamePanel", &canvas);
    auto& names = panel.AddComponent<Usernamescript>();
    auto& field = e.CreateObject("NameField", &panel).AddComponent<InputField>();
    field.characterLimit = 16;
    names.playerName = field.HandleTo<InputField>();
    // One field serves as both the name and the placeholder, so both handles reach the same
    // InputField and a change made through one is seen through the other.
    names.placeholderName = field.HandleTo<InputField>();
    Button& save = MakeButton(e, "SaveName", &panel);
    save.onClick->AddCall(names, &Usernamescript::namesave);

    // Always on show, in the top left corner; its children stand on the card.
    AddCell(panel, At(Anchor::TopLeft, {24, -24}, {340, 200}), kPanel);
    // On the 200 high card the title takes 8 to 44 from the top, the field 46 to 112, and Save, 12
    // up from the bottom, 122 to 188. A taller field would run into the button.
    Place(field, Anchor::Top, {0, -46}, {300, 66});
    Place(save, Anchor::Bottom, {0, 12}, {190, 66});
    MakeLabel(e, "NameTitle", panel, "Player Name", At(Anchor::Top, {0, -8}, {300, 36}), 24, kTitle);
}

// The DailyReward component sits on an active object and holds a handle to its inactive panel, so
// it can run before the panel is on show. The seven tiles are filled from kDailyCoins, and each
// tile's markers go into the component's list, through which it can reach them.
void MakeDailyReward(Engine& e, Object& canvas, Game_Money& wallet, Object& coinCounter) {
    Object& manager = e.CreateObject("DailyReward", &canvas);
    auto& daily = manager.AddComponent<DailyReward>();
    daily.game_money = wallet.HandleTo<Game_Money>();
    daily.collectSound = manager.AddComponent<AudioSource>().HandleTo<AudioSource>();
    daily.collectSound->clip = std::make_shared<AudioClip>(AudioClip{"coins_collect", 1.2f});
    // Played through the Sound group, whereas the menu's loop goes through Music, so the two can
    // have separate volumes.
    daily.collectSound->outputGroup = MixerGroup::Sound;

    Object& panel = MakeNode(e, "DailyRewardPanel", &canvas, false);
    daily.DailyRewardPanel = panel.GetHandle();
    // The child numbers noted here hold only while the title is created before the content and
    // nothing else is added to the panel ahead of them.
    Text& title = MakeText(e, "RewardTitle", &panel, "Daily Reward");  // child 0
    Object& content = e.CreateObject("RewardContent", &panel);         // child 1
    // Seven tiles in a row on a 940x500 card: the day, its coins, and a marker for due or claimed.
    MakePopup(e, panel, {940, 500}, "");
    Heading(Style(Place(title, Anchor::Centre, {0, 205}, {700, 52}), 44, kTitle));
    // Seven tiles of 116 with six gaps of 10 make 872, which leaves 34 on either side of the 940
    // wide card.
    const Grid days{Anchor::Centre, {0, 45}, 7, 7, {116, 190}, {10, 10}};
    for (int d = 0; d < 7; ++d) {
        Object& day = e.CreateObject("Day" + std::to_string(d + 1), &content);
        AddCell(day, days.Cell(d), kTile);
        Style(Place(MakeText(e, "Amount", &day, std::to_string(kDailyCoins[d])), Anchor::Centre, {0, 10},
                    {110, 44}),
              32, kTitle);
        RewardStruct entry;
        // "Due" and "Claimed" both start inactive, so a fresh tile shows neither marker. Each is
        // one object holding its box and its text, so a single switch shows or hides both.
        Object& due = MakeNode(e, "Due", &day, false);
        AddBox(due, At(Anchor::Bottom, {0, 8}, {104, 34}), kTitle);
        Style(Place(due.AddComponent<Text>(), At(Anchor::Bottom, {0, 8}, {104, 34})), 20,
              {0.1f, 0.1f, 0.1f, 1})
            .text = "TODAY";
        entry.Noofdaybox = due.GetHandle();
        Object& claimed = MakeNode(e, "Claimed", &day, false);
        // A half-transparent black over the whole tile dims a claimed day, while its coins can
        // still be made out.
        AddBox(claimed, Filling(), {0, 0, 0, 0.55f});
        Style(Place(claimed.AddComponent<Text>(), At(Anchor::Bottom, {0, 8}, {104, 34})), 20,
              {0.45f, 0.85f, 0.45f, 1})
            .text = "\u2713 Claimed";
        entry.Noofclaimedbox = claimed.GetHandle();
        // The same table entry supplies the number written on the tile and the amount stored for
        // it, so the two cannot drift apart.
        entry.rewardAmount = kDailyCoins[d];
        // List order is day order: rewards[0] belongs to "Day1" and rewards[6] to "Day7".
        daily.rewards.push_back(entry);
        MakeLabel(e, "DayLabel", day, "Day " + std::to_string(d + 1), At(Anchor::Top, {0, -10}, {110, 32}),
                  22);
        MakeLabel(e, "Unit", day, "coins", At(Anchor::Centre, {0, -26}, {110, 26}), 18, kMuted);
    }
    e.CreateObject("CoinSpawner", &content).localPosition = {0, -60, 0};
    Button& claim = BindActions(MakeButton(e, "ClaimButton", &content), {Action::Confirm});
    claim.onClick->AddCall(daily, &DailyReward::ClaimBtn, 0);
    Button& twice = MakeButton(e, "DoubleRewardButton", &content);
    // No call is added to this button here; the component gets its handle instead, whereas Claim
    // and the tap button have their calls added below.
    daily.DoubleRewardBtn = twice.HandleTo<Button>();
    Button& tap = MakeButton(e, "TapToContinue", &content);
    // Buttons 270 wide at -290, 0 and 290 leave gaps of 20 and reach 425 either way, inside the
    // card's half width of 470.
    Place(claim, Anchor::Centre, {-290, -185}, {270, 68});
    Place(twice, Anchor::Centre, {0, -185}, {270, 68});
    Place(tap, Anchor::Centre, {290, -185}, {270, 68});
    // Three ways to take the one reward of the day, each named for what follows it.
    Caption(e, claim, "Claim & Close");
    IconCaption(e, twice, "video", "Claim x2");
    Caption(e, tap, "Claim & Count Coins");
    // One press makes three calls, added in this order: the reward, the burst of coins, then its
    // sound.
    tap.onClick->AddCall(daily, &DailyReward::RewardClicked);
    tap.onClick->AddCall(daily, &DailyReward::StartCoinBurst);
    tap.onClick->AddCall(*daily.collectSound, &AudioSource::Play);
    daily.TopToCont = tap.HandleTo<Button>();

    // The function below is stored and runs after this one has returned, once for a coin it is
    // given. It therefore captures a handle by value and not the coinCounter reference.
    ObjectHandle counter = coinCounter.GetHandle();
    daily.coinTemplate = [counter](Object& coin) {
        Image& look = coin.AddComponent<Image>();
        look.sprite = NamedSprite("icon_coin");  // a real coin, drawn by the window, flies to the counter
        Place(look, Anchor::Centre, {0, 0}, {40, 40}).color = {1, 1, 1, 1};
        auto& flight = coin.AddComponent<CoinCollector>();
        flight.coinsBar = counter;
        flight.SetEnabled(false);  // the burst releases coins one by one
    };

    e.CreateObject("TimeManager").AddComponent<TimeManager>();
}

// Sets up two components on one object: PrizeWheel holds the segments and the spin's length and
// turns, SpinWheel the buttons, the prize text and the wallet. The second number of each segment
// is its weight. The weights add up to 100, so they read as percentages: 2000 coins come up in 3
// spins of 100. Keep that sum when changing one, or the others' chances shift too.
void MakePrizeWheel(Engine& e, Object& canvas, Game_Money& wallet) {
    // The menu is where every run starts: a spin the last run ended in pays here, before the wallet shows.
    SpinWheel::PayUnfinishedSpin();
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
    // Both spin buttons are handed to the screen component as handles, with no call added here,
    // unlike the buttons that open and close the panel.
    screen.spinNowBtn = MakeButton(e, "SpinNowButton", &panel).HandleTo<Button>();
    screen.freeSpinBtn = MakeButton(e, "FreeSpinButton", &panel).HandleTo<Button>();
    Text& prize = MakeText(e, "PrizeText", &panel);
    screen.prizeText = prize.HandleTo<Text>();
    Button& open = MakeButton(e, "WheelButton", &canvas);
    open.onClick->AddSetActiveCall(panel, true);
    Button& close = MakeButton(e, "WheelClose", &panel);
    close.onClick->AddSetActiveCall(panel, false);
    BindActions(close, {Action::Back});

    // Stands level with the Settings button: 250 wide at -140 and 140, the pair leaves 30 between
    // them under Play.
    Place(open, Anchor::Centre, {140, -120}, {250, 68});
    IconCaption(e, open, "wheel", "Prize Wheel");
    MakePopup(e, panel, {640, 640}, "Prize Wheel");
    wheelObject.AddComponent<Image>().rect =
        At(Anchor::Centre, {0, 30}, {360, 360});  // the renderer draws the wheel here
    Style(Place(prize, Anchor::Centre, {0, -180}, {320, 44}), 32, kTitle);
    Place(*screen.spinNowBtn, Anchor::Centre, {-150, -250}, {270, 68});
    IconCaption(e, *screen.spinNowBtn, "video", "Spin");
    Place(*screen.freeSpinBtn, Anchor::Centre, {150, -250}, {270, 68});
    IconCaption(e, *screen.freeSpinBtn, "gift", "Free Spin");
    Place(close, Anchor::Centre, {260, 270}, {68, 68});
    IconCaption(e, close, "close", "", 28);
}

// The cross-promotion banner: a card on the left, hidden until a picture arrives, which a tap opens; a
// relay puts it away again after a while, and it has a close button of its own.
void MakeCrossPromotion(Engine& e, Object& canvas) {
    // The component stays on an active holder, apart from the panel it shows, so that it can run
    // and fetch while the panel is still inactive.
    Object& holder = e.CreateObject("CrossPromotion", &canvas);
    auto& promo = holder.AddComponent<JsonParsing>();
    promo.showFrequency = kBannerEvery;
    Object& panel = MakeNode(e, "SelfAdPanel", &canvas, false);
    promo.selfAdPanel = panel.GetHandle();
    AddBox(panel, At(Anchor::Left, {24, -150}, {300, 190}), kPanel);
    // Both pictures take the same place and start inactive. The names matter: name[6], the first
    // letter after "Banner", is 'L' for landscape and 'P' for portrait, and it picks the handle to
    // fill. Renaming either one can send its image to the wrong handle.
    for (const char* name : {"BannerLandscape", "BannerPortrait"}) {
        Object& picture = MakeNode(e, name, &panel, false);
        Image& image = picture.AddComponent<Image>();
        image.rect = At(Anchor::Left, {34, -140}, {280, 160});
        (name[6] == 'L' ? promo.bannerImageLandscape : promo.bannerImagePortrait) = image.HandleTo<Image>();
    }
    // Covers exactly the pictures' area, so a tap anywhere on the banner image counts, whichever
    // of the two is showing.
    Button& open = MakeButton(e, "BannerOpen", &panel);
    Place(open, Anchor::Left, {34, -140}, {280, 160}).onClick->AddCall(promo, &JsonParsing::onCLick);
    Caption(e, open, "", 18);
    Button& close = BindActions(MakeButton(e, "BannerClose", &panel), {Action::Back});
    Place(close, Anchor::Left, {256, -58}, {68, 68}).onClick->AddSetActiveCall(panel, false);
    IconCaption(e, close, "close", "", 18);
    // The relay sits on the panel itself, not on the holder, so its delay is tied to the panel
    // being switched on and not to the start of the menu.
    auto& relay = panel.AddComponent<Quillmere::MessageRelay>();
    relay.delayedOnEnable.push_back({kBannerSeconds, {}});
    // The entry goes in with an empty event, and the call is then added to the stored entry
    // through back().
    relay.delayedOnEnable.back().delayedEvent.AddSetActiveCall(panel, false);
}

// The coin-offer panel: kept in the scene, opened by nothing yet.
void MakeCoinOffer(Engine& e, Object& canvas) {
    Object& panel = MakeNode(e, "CoinOfferPanel", &canvas, false);
    auto& offer = panel.AddComponent<addcoinonbtnclick>();
    offer.cash = MakeText(e, "CoinOfferCash", &panel).HandleTo<Text>();
}

// Back on the main menu asks before the game quits: "Quit" (bound to Back) opens "QuitPanel", whose
// "QuitYes" quits and "QuitNo" (Back again) stays.
void MakeQuitPrompt(Engine& e, Object& canvas) {
    Object& panel = MakeNode(e, "QuitPanel", &canvas, false);
    Button& ask = BindActions(MakeButton(e, "QuitButton", &canvas), {Action::Back});
    ask.onClick->AddSetActiveCall(panel, true);
    Button& yes = BindActions(MakeButton(e, "QuitYes", &panel), {Action::Confirm});
    // Reaches the engine through the object passed in, so the stored function captures nothing.
    yes.onClick->AddCall(panel, [](Object& o) { o.engine().RequestQuit(); });
    Button& no = BindActions(MakeButton(e, "QuitNo", &panel), {Action::Back});
    no.onClick->AddSetActiveCall(panel, false);

    Place(ask, Anchor::BottomLeft, {24, 24}, {170, 68});
    Caption(e, ask, "Quit");
    MakePopup(e, panel, {480, 240}, "Quit?");
    MakeLabel(e, "QuitNote", panel, "Your progress is saved.", At(Anchor::Centre, {0, 22}, {420, 40}), 24,
              kMuted);
    Place(yes, Anchor::Centre, {-110, -50}, {190, 68});
    Caption(e, yes, "Quit");
    Place(no, Anchor::Centre, {110, -50}, {190, 68});
    Caption(e, no, "Stay");
}

}  // namespace

// Services come first, then the clearing behind the menu, then the canvas with everything on it.
// The wallet precedes the panels that pay into it, and the logo comes last.
void BuildMainMenuScene(Engine& e) {
    MakeServices(e);
    AddLoop(e, nullptr, "music_menu", MixerGroup::Music, 0.6f);
    // The saved choice is clamped before use: a negative index becomes 0 and one past the end
    // becomes the last showroom wolf, so a stale preference still gives a valid wolf.
    MakeMenuClearing(
        e, std::clamp(e.prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 0, campaign::kShowroomWolves - 1));
    Object& canvas = e.CreateObject("Canvas");
    // Covers the clearing for the first frames, then thins to a veil that keeps the menu readable.
    canvas.AddComponent<MenuReveal>().cover =
        AddBox(canvas, Filling(), {0.10f, 0.13f, 0.16f, 1}).HandleTo<Image>();
    Game_Money& wallet = MakeWallet(e, &canvas);
    PlaceWallet(wallet);
    Object& menuObject = e.CreateObject("Menu", &canvas);
    auto& menu = menuObject.AddComponent<Menu>();
    // The overlay is made for the animal selection scene, and Menu keeps only a handle to it.
    // Sending Play elsewhere means changing the scene named here as well.
    menu.loading = MakeLoadingOverlay(e, &canvas, kAnimalSelectionScene).GetHandle();
    Button& play = BindActions(MakeButton(e, "PlayButton", &canvas), {Action::Confirm});
    play.onClick->AddCall(menu, &Menu::play);
    Place(play, Anchor::Centre, {0, 20}, {380, 110});
    IconCaption(e, play, "play", "PLAY", 48);
    MakeSettings(e, canvas);
    MakeNamePanel(e, canvas);
    // An object called "CoinsLabel" must exist by this point, because the result of Find is
    // dereferenced at once. It becomes the target the collected coins fly to.
    MakeDailyReward(e, canvas, wallet, *e.Find("CoinsLabel", true));
    MakePrizeWheel(e, canvas, wallet);
    MakeQuitPrompt(e, canvas);
    MakeCrossPromotion(e, canvas);  // after the quit button: Back closes the banner first
    MakeCoinOffer(e, canvas);
    // The logo: the name in the display face between two paw prints, a line under it.
    Heading(
        MakeLabel(e, "GameTitle", canvas, "FANGWOOD", At(Anchor::Top, {0, -96}, {460, 110}), 112, kTitle));
    // The title box reaches 230 either side of the middle and the paws start at 290 - 35 = 255,
    // leaving 25 between them. A wider title needs the paws moved out.
    AddIcon(e.CreateObject("LogoPawLeft", &canvas), At(Anchor::Top, {-290, -118}, {70, 70}), "paw", kTitle);
    AddIcon(e.CreateObject("LogoPawRight", &canvas), At(Anchor::Top, {290, -118}, {70, 70}), "paw", kTitle);
    // Starts at -206, exactly where the title's box ends: 96 down plus 110 high.
    MakeLabel(e, "GameTagline", canvas, "HUNT AS THE WOLF", At(Anchor::Top, {0, -206}, {460, 36}), 24,
              kLabel);
}

}  // namespace fw::scenes
