#include "rewards/SpinWheel.h"

#include <charconv>
#include <cstdio>

#include "ads/AdManager.h"
#include "ads/Reward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "settings/Vibrationscript.h"

void SpinWheel::OnCreated() {
    instance = HandleTo<SpinWheel>();
    queued_ = engine().prefs().GetInt(PrefKeys::PrizeWheelQueued);
}

void SpinWheel::Start() {
    if (fw::PrizeWheel* w = Wheel()) {
        fw::Handle<SpinWheel> self = HandleTo<SpinWheel>();
        w->onSpinEnded.AddListener([self](int segment) {
            if (self) self->Pay(segment);
        });
    }
    if (spinNowBtn) spinNowBtn->onClick->AddCall(*this, &SpinWheel::SpinNowBtn);
    if (freeSpinBtn) freeSpinBtn->onClick->AddCall(*this, &SpinWheel::FreeSpinBtn);
    Update();
    // Spins a run before this one had waiting when it ended.
    if (queued_ > 0) {
        --queued_;
        StartSpin();
    }
}

void SpinWheel::Update() {
    if (freeSpinBtn) freeSpinBtn->object().SetActive(FreeSpinDue());
}

void SpinWheel::OnDisabled() { Settle(); }

void SpinWheel::Settle() {
    fw::PrizeWheel* w = Wheel();
    if (!w) return;
    // Finishing pays, and paying starts the next waiting spin, which the loop finishes in turn.
    while (w->Finish()) {
    }
    if (queued_ == 0) return;
    queued_ = 0;
    engine().prefs().SetInt(PrefKeys::PrizeWheelQueued, 0);
}

void SpinWheel::StoreSpins(const fw::PrizeWheel& w) {
    auto& prefs = engine().prefs();
    const int segment = w.comingPrize();
    prefs.SetInt(PrefKeys::PrizeWheelPrize,
                 segment >= 0 ? w.segments[static_cast<std::size_t>(segment)].coins : 0);
    prefs.SetInt(PrefKeys::PrizeWheelQueued, queued_);
}

void SpinWheel::PayUnfinishedSpin() {
    auto& prefs = fw::engine().prefs();
    const std::int32_t owed = prefs.GetInt(PrefKeys::PrizeWheelPrize);
    if (owed <= 0) return;
    fw::PrefGroup paid(prefs);
    Game_Money::Credit(owed);
    prefs.SetInt(PrefKeys::PrizeWheelPrize, 0);
    fw::Log::Debug("prize wheel: paid " + std::to_string(owed) + " coins of a spin the last run ended in");
}

fw::PrizeWheel* SpinWheel::Wheel() const { return wheel ? wheel.Get() : GetComponent<fw::PrizeWheel>(); }

void SpinWheel::Rewardad(int reward) { AdManager::Rewardad(reward); }

void SpinWheel::SpinNowBtn() { Rewardad(Reward::Spin); }

void SpinWheel::StartSpin() {
    fw::PrizeWheel* w = Wheel();
    if (!w) {
        fw::Log::Debug("prize wheel: no wheel to spin");
        return;
    }
    if (w->spinning()) {
        ++queued_;
        engine().prefs().SetInt(PrefKeys::PrizeWheelQueued, queued_);
        return;
    }
    {
        fw::PrefGroup spin(engine().prefs());
        if (!w->StartSpin()) {
            fw::Log::Debug("prize wheel: the wheel has no prize that can win");
            return;
        }
        StoreSpins(*w);
    }
    // Nobody is looking at a closed wheel: pay the video's spin now rather than when it is next opened.
    if (!isActiveAndEnabled()) Settle();
}

void SpinWheel::FreeSpinBtn() {
    fw::PrizeWheel* w = Wheel();
    if (!FreeSpinDue() || !w || w->spinning()) return;
    // The stamp that spends the free spin and the prize it pays land together.
    fw::PrefGroup spin(engine().prefs());
    if (!w->StartSpin()) return;
    engine().prefs().SetString(kFreeSpinKey, FormatStamp(fw::Clock().Now()));
    StoreSpins(*w);
}

bool SpinWheel::FreeSpinDue() const {
    auto last = ParseStamp(engine().prefs().GetString(kFreeSpinKey, ""));
    // Never spun, or a stamp nobody can read: the free spin is due rather than lost.
    if (!last) return true;
    // A clock set back waits until 24 hours after the stored spin, like the calendar.
    return fw::ToSerialSeconds(fw::Clock().Now()) - fw::ToSerialSeconds(*last) >= kFreeSpinSeconds;
}

void SpinWheel::Pay(int segment) {
    fw::PrizeWheel* w = Wheel();
    if (!w || segment < 0 || static_cast<std::size_t>(segment) >= w->segments.size()) return;
    const std::int32_t coins = w->segments[static_cast<std::size_t>(segment)].coins;
    {
        // The coins, the prize's settling and the next waiting spin land together.
        fw::PrefGroup paid(engine().prefs());
        // While a scene unloads the wallet may already be gone; the balance is stored, so pay it there.
        if (Game_Money* wallet = game_money ? game_money.Get() : Game_Money::instance.Get())
            wallet->Money_Increse(coins);
        else
            Game_Money::Credit(coins);
        if (queued_ > 0 && w->StartSpin()) --queued_;
        StoreSpins(*w);
    }
    Vibrationscript::HeavyPulseIfOn();
    if (prizeText) prizeText->text = "+" + std::to_string(coins);
}

std::string SpinWheel::FormatStamp(const fw::LocalDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<fw::LocalDateTime> SpinWheel::ParseStamp(const std::string& text) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    if (text.size() != 19) return std::nullopt;
    const char seps[] = {'-', '-', ' ', ':', ':'};
    int fields[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        const char* b = text.data() + at;
        auto [end, err] = std::from_chars(b, b + widths[i], fields[i]);
        if (err != std::errc() || end != b + widths[i]) return std::nullopt;
        at += static_cast<std::size_t>(widths[i]);
        if (i < 5) {
            if (text[at] != seps[i]) return std::nullopt;
            ++at;
        }
    }
    fw::LocalDateTime t{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}
