// The wolf showroom: one wolf on show at a time with its price and three stat bars, next and previous
// without wrapping, buying with the wallet ("Money"), a one-time trial after a rewarded video (reward
// code 7), and play or back. Showing an owned wolf is what selects it ("SelectedPlayerCarIndex"); the
// screen opens on the stored selection when that wolf is owned.
// Its names speak of cars; each car is a wolf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/ScreenNotice.h"

class Car_Selection : public fw::Component {
public:
    static inline fw::Handle<Car_Selection> instance;

    std::vector<fw::ObjectHandle> Cars;  // wolf models, entry i is wolf i
    bool car_Rotate = false;
    float Rotate_Speed = 0;  // degrees per second about the model's own Z axis
    std::int32_t Car_NO = 0;
    std::vector<std::int32_t> CarPrice;
    fw::Handle<fw::Text> CarPriceText;  // its parent object is the price panel
    fw::Handle<fw::Button> CarBuyButton;
    std::vector<std::int32_t> Spacificaion1_value, Spacificaion2_value, Spacificaion3_value;
    std::vector<fw::Handle<fw::Slider>> Spacification_Slider1;  // bars of stats 1, 2 and 3
    fw::Handle<fw::Button> Test_Drive;
    fw::Handle<fw::Button> Play;
    std::vector<fw::ObjectHandle> lock_img;  // lock badge of wolf i
    fw::ObjectHandle loading;
    // What the player is told: a purchase short of coins, a purchase, a trial granted.
    fw::Handle<ScreenNotice> notice;
    std::vector<std::string> CarNames;      // entry i names wolf i on the screen
    fw::Handle<fw::AudioSource> celebrate;  // played with a purchase

    static constexpr float kBackSeconds = 2.0f;

    void Start() override;
    void Update() override;

    void Next_Car();
    void Previce_Car();
    void Car_Spown(int value);
    void lock_check();
    void BuyCar();
    void testdrive();
    void rewardtestdrive();  // reward code 7
    void Playbtn();
    void BackBtn();
    static void Rewardad(int reward);

private:
    bool Owned(int wolf);
    void Tell(const std::string& text);
    std::string NameOf(int wolf) const;
    std::int32_t test = 0;  // the wolf last put on show; the trial selects it
};
