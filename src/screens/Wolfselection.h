// The wolf roster screen: a wolf's three stat bars fill in as it is chosen, and a wolf is bought with
// this screen's own balance ("TotalCoins", owned flags "WolfNumber" + i) or tried once for the visit.
// Entry 2 is always owned and chosen when the screen opens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/ScreenNotice.h"

struct Wolfstruct {
    fw::ObjectHandle wolf;  // the display model
    std::int32_t powerValue = 0;
    std::int32_t speedValue = 0;
    std::int32_t healthValue = 0;
    std::int32_t wolfprice = 0;  // in "TotalCoins"
    bool tryonce = false;        // tried during this visit
};

class Wolfselection : public fw::Component {
public:
    static inline fw::Handle<Wolfselection> instance;

    fw::ObjectHandle loading;
    fw::Handle<fw::Text> TotalCoins;
    fw::Handle<fw::Text> unlockprice;
    fw::Handle<fw::Slider> powerSlider, speedSlider, healthSlider;
    fw::ObjectHandle tryOnce;  // the try-once button
    fw::ObjectHandle next;     // leads on with the chosen wolf
    fw::ObjectHandle Buy;
    fw::Handle<ScreenNotice> notice;  // what a buy or a try did
    std::int32_t wolfnumber = 0;
    std::vector<Wolfstruct> wolfstruct;  // the roster; at least three entries
    Wolfstruct WolfStruct;               // copy of the chosen entry

    static constexpr int kStartWolf = 2;
    static constexpr float kBarDelay = 0.1f, kBarSeconds = 1.0f, kSceneDelay = 2.0f;

    void OnCreated() override;
    void Start() override;
    void Update() override;

    void selectwolf(int wolf);
    void TryOnce();
    void BuyWeapon();
    void PlayBtn();
    void BackBtn();

private:
    fw::Sequence FillProgressBar(float delay, float target, float duration, fw::Handle<fw::Slider> slider);
    void FillBars();
    void ShowButtons(int wolf);
    void ShowOnly(int wolf);
    void LeaveFor(const char* scene);
    bool InRoster(int wolf) const { return wolf >= 0 && static_cast<std::size_t>(wolf) < wolfstruct.size(); }
};
