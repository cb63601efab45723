#include "scenes/AnimalSelectionScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ui/ActionBinding.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "scenes/AnimalLooks.h"
#include "scenes/Looks.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneUi.h"
#include "screens/Car_Selection.h"
#include "screens/Rotation.h"
#include "screens/ScreenNotice.h"
#include "screens/StatValue.h"
#include "screens/Wolfselection.h"
#include "settings/GraphicsSettings.h"
#include "settings/Mixer.h"

namespace fw::scenes {

using namespace campaign;

namespace {

// Three stat bars, each with its icon and name in front; gauges, not controls.
void PlaceStatBars(Engine& e, const std::vector<Slider*>& bars, Anchor anchor, Vec2 first, float step,
                   Vec2 size) {
    const char* names[] = {"Power", "Speed", "Health"};
    const char* icons[] = {"power", "speed", "health"};
    for (std::size_t i = 0; i < bars.size() && i < 3; ++i) {
        Slider& bar = *bars[i];
        bar.interactable = false;
        Place(bar, anchor, {first.x, first.y - step * static_cast<float>(i)}, size);
        MakeLabel(e, "Label", bar.object(), names[i], LeftOf({86, 34}, 12), 24);
        AddIcon(e.CreateObject("Icon", &bar.object()), LeftOf({28, 28}, 12 + 86 + 6), icons[i], kTitle);
        // The value after the bar, in the space the card keeps on its right.
        auto& value = bar.object().AddComponent<StatValue>();
        value.bar = bar.HandleTo<Slider>();
        value.label = MakeLabel(e, "Value", bar.object(), "",
                                {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {10, 0}, {56, 34}}, 22, kTitle)
                          .HandleTo<Text>();
    }
}

void MakeShowroom(Engine& e, Object& canvas) {
    Object& screen = e.CreateObject("Showroom", &canvas);
    auto& s = screen.AddComponent<Car_Selection>();
    // The turntable: a camera on the wolf on show, between the previous and next buttons.
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = 40;
    // Framed so that every wolf, whichever way it has turned, stands clear of the name, lock chips and
    // notice above and of the stats card to its lower right, with or without the banner.
    eye.localPosition = {0, 1.4f, -6.0f};
    eye.LookAt({0, 0.42f, 0});
    Object& stage = e.CreateObject("Stage");
    AddShape(e.CreateObject("Plinth", &stage), ShapeRenderer::Kind::Box, {1.8f, 0.1f, 1.8f},
             {0.25f, 0.3f, 0.27f, 1}, {0, -0.05f, 0});
    for (int i = 0; i < kShowroomWolves; ++i) {
        Object& wolf = e.CreateObject("Wolf" + std::to_string(i), &stage);
        wolf.AddComponent<Rotation>().rotation = {0, 20, 0};
        wolf.localRotation = Quat::AngleAxis(215, {0, 1, 0});  // first seen three-quarters from the front
        DressAnimal(wolf, kWolves[i].species);
        s.Cars.push_back(wolf.GetHandle());
        s.CarPrice.push_back(kWolves[i].price);
        s.CarNames.push_back(kWolves[i].name);
        s.Spacificaion1_value.push_back(kWolves[i].stats.power);
        s.Spacificaion2_value.push_back(kWolves[i].stats.speed);
        s.Spacificaion3_value.push_back(kWolves[i].stats.health);
        Object& lock = MakeNode(e, "Lock" + std::to_string(i), &screen);
        s.lock_img.push_back(lock.GetHandle());
        // The name shows with its wolf; the locks of the pack line up under it, one chip a wolf.
        MakeLabel(e, "Name", wolf, kWolves[i].name, At(Anchor::Top, {0, -80}, {640, 52}), 40);
        const RectLayout chip =
            Grid{Anchor::Top, {0, -180}, kShowroomWolves, kShowroomWolves, {140, 30}, {10, 0}}.Cell(i);
        AddCell(lock, chip, kChip);
        AddIcon(lock, Within(chip, Anchor::Left, {6, 0}, {20, 20}), "lock", kMuted);
        Style(Place(lock.AddComponent<Text>(), Within(chip, Anchor::Right, {-4, 0}, {106, 30})), 16, kMuted)
            .text = kWolves[i].name;
    }
    for (const char* bar : {"PowerBar", "SpeedBar", "HealthBar"})
        s.Spacification_Slider1.push_back(MakeSlider(e, bar, &screen, 0, 100).HandleTo<Slider>());
    Object& pricePanel = e.CreateObject("PricePanel", &screen);
    s.CarPriceText = MakeText(e, "PriceText", &pricePanel).HandleTo<Text>();
    s.CarBuyButton = MakeButton(e, "BuyButton", &screen).HandleTo<Button>();  // wired by the showroom
    Button& test = MakeButton(e, "TestDriveButton", &screen);
    test.onClick->AddCall(s, &Car_Selection::testdrive);
    s.Test_Drive = test.HandleTo<Button>();
    Button& play = BindActions(MakeButton(e, "PlayButton", &screen), {Action::Confirm});
    play.onClick->AddCall(s, &Car_Selection::Playbtn);
    s.Play = play.HandleTo<Button>();
    Button& next = MakeButton(e, "NextButton", &screen);
    next.onClick->AddCall(s, &Car_Selection::Next_Car);
    Button& prev = MakeButton(e, "PrevButton", &screen);
    prev.onClick->AddCall(s, &Car_Selection::Previce_Car);
    Button& back = BindActions(MakeButton(e, "BackButton", &screen), {Action::Back});
    back.onClick->AddCall(s, &Car_Selection::BackBtn);
    s.loading = MakeLoadingOverlay(e, &canvas, kThemeLevelScene).GetHandle();
    PlaceWallet(MakeWallet(e, &screen));
    Text& notice =
        Style(Place(MakeText(e, "ShowroomNotice", &screen), Anchor::Top, {0, -160}, {760, 36}), 28, kTitle);
    notice.object().SetActive(false);
    s.notice = notice.object().AddComponent<ScreenNotice>().HandleTo<ScreenNotice>();
    s.celebrate = AddVoice(screen, "purchase", 1.0f, false).HandleTo<AudioSource>();

    // Top: back, title, coins; the middle stays open for the wolf between previous and next; below it
    // the price and the buy / play / try row, the stats card to the lower right.
    Place(back, Anchor::TopLeft, {24, -24}, {170, 68});
    IconCaption(e, back, "back", "Back");
    Heading(MakeLabel(e, "ScreenTitle", screen, "Choose Your Wolf", At(Anchor::Top, {0, -28}, {520, 50}), 44,
                      kTitle));
    Place(prev, Anchor::Left, {30, 40}, {110, 110});
    IconCaption(e, prev, "back", "", 44);
    Place(next, Anchor::Right, {-30, 40}, {110, 110});
    IconCaption(e, next, "next", "", 44);
    // The screen spans the canvas (its first, clear widget), so the stats card can be its second.
    AddBox(screen, Filling(), {0, 0, 0, 0});
    // The stats card keeps to the lower right, beside the turntable rather than in front of it.
    AddCell(screen, At(Anchor::BottomRight, {-24, 130}, {400, 150}), kChip);
    PlaceStatBars(e,
                  {s.Spacification_Slider1[0].Get(), s.Spacification_Slider1[1].Get(),
                   s.Spacification_Slider1[2].Get()},
                  Anchor::BottomRight, {-90, 240}, 44, {180, 26});
    AddCell(pricePanel, At(Anchor::Bottom, {-260, 112}, {240, 44}), kChip);  // above the buy button
    Style(Place(*s.CarPriceText, Anchor::Right, {-10, 0}, {130, 44}), 26, kTitle);
    MakeLabel(e, "PriceCaption", pricePanel, "Price", At(Anchor::Left, {10, 0}, {90, 44}), 22, kMuted);
    Place(*s.CarBuyButton, Anchor::Bottom, {-260, 28}, {240, 72});
    IconCaption(e, *s.CarBuyButton, "coin", "Buy", 28);
    Place(play, Anchor::Bottom, {0, 28}, {240, 72});
    IconCaption(e, play, "play", "Play", 30);
    Place(test, Anchor::Bottom, {260, 28}, {240, 72});
    IconCaption(e, test, "video", "Try", 28);
}

void MakeRoster(Engine& e, Object& canvas) {
    Object& screen = MakeNode(e, "WolfRoster", &canvas, false);
    auto& s = screen.AddComponent<Wolfselection>();
    for (int i = 0; i < kRosterWolves; ++i) {
        Object& wolf = MakeNode(e, "RosterWolf" + std::to_string(i), &screen, false);
        wolf.AddComponent<Rotation>().rotation = {0, 20, 0};
        const WolfStats& st = kWolves[i + 1].stats;  // roster wolf i is showroom wolf i + 1
        s.wolfstruct.push_back({wolf.GetHandle(), st.power, st.speed, st.health, kRosterPrices[i], false});
        Button& pick = MakeButton(e, "Pick" + std::to_string(i), &screen);
        pick.onClick->AddCall(s, &Wolfselection::selectwolf, i);
        Place(pick, Grid{Anchor::Centre, {0, 174}, kRosterWolves, kRosterWolves, {180, 68}, {16, 0}}.Cell(i));
        Caption(e, pick, kWolves[i + 1].name, 22);
        Style(Place(wolf.AddComponent<Text>(), At(Anchor::Centre, {0, 105}, {600, 52})), 38).text =
            kWolves[i + 1].name;
    }
    s.powerSlider = MakeSlider(e, "RosterPowerBar", &screen, 0, 100).HandleTo<Slider>();
    s.speedSlider = MakeSlider(e, "RosterSpeedBar", &screen, 0, 100).HandleTo<Slider>();
    s.healthSlider = MakeSlider(e, "RosterHealthBar", &screen, 0, 100).HandleTo<Slider>();
    s.TotalCoins = MakeText(e, "TotalCoinsLabel", &screen).HandleTo<Text>();
    s.unlockprice = MakeText(e, "UnlockPrice", &screen).HandleTo<Text>();
    Button& tryOnce = MakeButton(e, "TryOnceButton", &screen);
    tryOnce.onClick->AddCall(s, &Wolfselection::TryOnce);
    s.tryOnce = tryOnce.object().GetHandle();
    Button& next = MakeButton(e, "NextWolfButton", &screen);
    next.onClick->AddCall(s, &Wolfselection::PlayBtn);
    s.next = next.object().GetHandle();
    Button& buy = MakeButton(e, "BuyWolfButton", &screen);
    buy.onClick->AddCall(s, &Wolfselection::BuyWeapon);
    s.Buy = buy.object().GetHandle();
    Button& back = BindActions(MakeButton(e, "RosterBack", &screen), {Action::Back});
    back.onClick->AddCall(s, &Wolfselection::BackBtn);
    s.loading = MakeLoadingOverlay(e, &screen, kThemeLevelScene).GetHandle();
    Button& open = MakeButton(e, "RosterButton", &canvas);
    open.onClick->AddSetActiveCall(screen, true);
    Button& close = MakeButton(e, "RosterClose", &screen);
    close.onClick->AddSetActiveCall(screen, false);
    // The roster keeps a balance of its own, which nothing fills: say so in a line under it.
    Text& note = MakeText(e, "RosterNote", &screen);
    open.onClick->AddCall(note.object(), [](Object& o) {
        o.GetComponent<Text>()->text = "No hunt pays tokens; your " +
                                       std::to_string(o.engine().prefs().GetInt(PrefKeys::Money)) +
                                       " coins buy wolves in the showroom";
    });

    // A 1040x600 pop-up: the picks across the top, the chosen wolf's name and stats, coins and price,
    // then try / buy / play.
    Place(open, Anchor::TopRight, {-24, -92}, {230, 68});
    Caption(e, open, "Wolf Roster");
    MakePopup(e, screen, {1040, 600}, "Wolf Roster");
    Place(back, Anchor::Centre, {-400, 252}, {200, 68});
    Caption(e, back, "Main Menu");
    Place(close, Anchor::Centre, {430, 252}, {140, 68});
    Caption(e, close, "Close");
    MakeLabel(e, "CoinsCaption", screen, "Roster tokens", At(Anchor::Centre, {250, -115}, {170, 44}), 22,
              kMuted);
    Style(Place(note, Anchor::Centre, {190, -156}, {620, 30}), 18, kMuted);
    Text& said =
        Style(Place(MakeText(e, "RosterNotice", &screen), Anchor::Centre, {390, 35}, {220, 130}), 22, kTitle);
    said.object().SetActive(false);
    s.notice = said.object().AddComponent<ScreenNotice>().HandleTo<ScreenNotice>();
    Style(Place(*s.TotalCoins, Anchor::Centre, {400, -115}, {120, 44}), 28, kTitle);
    PlaceStatBars(e, {s.powerSlider.Get(), s.speedSlider.Get(), s.healthSlider.Get()}, Anchor::Centre,
                  {10, 35}, 46, {360, 26});
    MakeLabel(e, "PriceCaption", screen, "Price", At(Anchor::Centre, {-60, -115}, {100, 44}), 22, kMuted);
    Style(Place(*s.unlockprice, Anchor::Centre, {60, -115}, {140, 44}), 28, kTitle);
    const char* captions[] = {"Try Once", "Buy", "Play"};
    const ObjectHandle row[] = {s.tryOnce, s.Buy, s.next};
    for (int i = 0; i < 3; ++i) {
        Button& b = *row[i]->GetComponent<Button>();
        Place(b, Anchor::Centre, {-300.0f + 300.0f * static_cast<float>(i), -225}, {250, 66});
        Caption(e, b, captions[i], 28);
    }
}

}  // namespace

void BuildAnimalSelectionScene(Engine& e) {
    MakeServices(e);
    AddLoop(e, nullptr, "music_select", MixerGroup::Music, 0.6f);
    Object& settings = e.CreateObject("Settings");
    settings.AddComponent<Mixer>();
    settings.AddComponent<GraphicsSettings>();
    Object& canvas = e.CreateObject("Canvas");
    MakeShowroom(e, canvas);
    MakeRoster(e, canvas);
}

}  // namespace fw::scenes
