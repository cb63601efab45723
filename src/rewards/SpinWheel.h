// The prize wheel screen: the wheel kit's spin pays its prize as coins into the wallet, with the heavy
// pulse when vibration is on. A spin is either the free one, due every 24 hours by the local clock, or
// bought with a rewarded video (spin-now, reward code 6). A paid spin that arrives while the wheel still
// turns waits for the turn to end instead of being lost. A spin that was earned always pays: leaving the
// wheel (its panel closed, another scene loaded) settles the running spin and any waiting ones at once.
// A game killed mid-spin pays too: the prize is decided as the wheel starts and stored with the spin
// (and the free spin's stamp) in one write, and the next start pays it; waiting spins are stored as they
// come and turn when the wheel is next shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hunt/PrizeWheel.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"

class SpinWheel : public fw::Component {
public:
    static inline fw::Handle<SpinWheel> instance;

    fw::Handle<fw::PrizeWheel> wheel;    // empty: the wheel on this object
    fw::Handle<Game_Money> game_money;   // empty: the wallet's instance
    fw::Handle<fw::Button> spinNowBtn;   // asks for a rewarded video
    fw::Handle<fw::Button> freeSpinBtn;  // shown while the free spin is due
    fw::Handle<fw::Text> prizeText;      // "+<coins>" after a spin

    // Text key: local time of the last free spin, "yyyy-MM-dd HH:mm:ss".
    static constexpr const char* kFreeSpinKey = PrefKeys::PrizeWheelFreeSpin;
    static constexpr std::int64_t kFreeSpinSeconds = 24 * 3600;

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDisabled() override;

    void StartSpin();    // reward code 6
    void SpinNowBtn();   // requests reward code 6
    void FreeSpinBtn();  // spins when the free spin is due
    bool FreeSpinDue() const;
    static void Rewardad(int reward);

    // Pays the prize of a spin the game ended in (killed, the wheel still turning); at the game's start.
    static void PayUnfinishedSpin();

    static std::string FormatStamp(const fw::LocalDateTime& t);
    static std::optional<fw::LocalDateTime> ParseStamp(const std::string& text);

private:
    fw::PrizeWheel* Wheel() const;
    void Pay(int segment);
    void Settle();
    // Stores what the turning wheel will pay and how many spins wait; inside the caller's group.
    void StoreSpins(const fw::PrizeWheel& w);
    int queued_ = 0;  // paid spins waiting for the wheel to stop
};
