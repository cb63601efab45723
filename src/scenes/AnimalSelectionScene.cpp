#include "scenes/AnimalSelectionScene.h"

#include <string>

#include "progress/Game_Money.h"
#include "scenes/SceneUi.h"
#include "screens/Car_Selection.h"
#include "screens/Rotation.h"
#include "screens/Wolfselection.h"
#include "settings/Mixer.h"

namespace fw::scenes {
namespace {

void MakeShowroom(Engine& e, Object& canvas) {
    Object& screen = e.CreateObject("Showroom", &canvas);
    auto& s = screen.AddComponent<Car_Selection>();
    Object& stage = e.CreateObject("Stage");
    for (int i = 0; i < kShowroomWolves; ++i) {
        Object& wolf = e.CreateObject("Wolf" + std::to_string(i), &stage);
        wolf.AddComponent<Rotation>().rotation = {0, 20, 0};
        s.Cars.push_back(wolf.GetHandle());
        s.CarPrice.push_back(kShowroomPrices[i]);
        s.Spacificaion1_value.push_back(kWolfStats[i].power);
        s.Spacificaion2_value.push_back(kWolfStats[i].speed);
        s.Spacificaion3_value.push_back(kWolfStats[i].health);
        s.lock_img.push_back(MakeNode(e, "Lock" + std::to_string(i), &screen).GetHandle());
    }
    for (const char* bar : {"PowerBar", "SpeedBar", "HealthBar"})
        s.Spacification_Slider1.push_back(MakeSlider(e, bar, &screen, 0, 100).HandleTo<Slider>());
    Object& pricePanel = e.CreateObject("PricePanel", &screen);
    s.CarPriceText = MakeText(e, "PriceText", &pricePanel).HandleTo<Text>();
    s.CarBuyButton = MakeButton(e, "BuyButton", &screen).HandleTo<Button>();  // wired by the showroom
    Button& test = MakeButton(e, "TestDriveButton", &screen);
    test.onClick->AddCall(s, &Car_Selection::testdrive);
    s.Test_Drive = test.HandleTo<Button>();
    Button& play = MakeButton(e, "PlayButton", &screen);
    play.onClick->AddCall(s, &Car_Selection::Playbtn);
    s.Play = play.HandleTo<Button>();
    MakeButton(e, "NextButton", &screen).onClick->AddCall(s, &Car_Selection::Next_Car);
    MakeButton(e, "PrevButton", &screen).onClick->AddCall(s, &Car_Selection::Previce_Car);
    MakeButton(e, "BackButton", &screen).onClick->AddCall(s, &Car_Selection::BackBtn);
    s.loading = MakeLoadingOverlay(e, &canvas, kThemeLevelScene).GetHandle();
    MakeWallet(e, &screen);
}

void MakeRoster(Engine& e, Object& canvas) {
    Object& screen = MakeNode(e, "WolfRoster", &canvas, false);
    auto& s = screen.AddComponent<Wolfselection>();
    for (int i = 0; i < kRosterWolves; ++i) {
        Object& wolf = MakeNode(e, "RosterWolf" + std::to_string(i), &screen, false);
        wolf.AddComponent<Rotation>().rotation = {0, 20, 0};
        const WolfStats& st = kWolfStats[i + 1];
        s.wolfstruct.push_back({wolf.GetHandle(), st.power, st.speed, st.health, kRosterPrices[i], false});
        MakeButton(e, "Pick" + std::to_string(i), &screen).onClick->AddCall(s, &Wolfselection::selectwolf, i);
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
    MakeButton(e, "RosterBack", &screen).onClick->AddCall(s, &Wolfselection::BackBtn);
    s.loading = MakeLoadingOverlay(e, &screen, kThemeLevelScene).GetHandle();
    MakeButton(e, "RosterButton", &canvas).onClick->AddSetActiveCall(screen, true);
}

}  // namespace

void BuildAnimalSelectionScene(Engine& e) {
    MakeServices(e);
    e.CreateObject("Settings").AddComponent<Mixer>();
    Object& canvas = e.CreateObject("Canvas");
    MakeShowroom(e, canvas);
    MakeRoster(e, canvas);
}

}  // namespace fw::scenes
