#include "progress/PrefRules.h"

#include <string>

#include "progress/PrefKeys.h"

namespace PrefRules {
namespace {

using fw::PrefRule;
using Mend = PrefRule::Mend;

// Balances stay far enough inside 32 bits that a price or a reward added to them cannot overflow.
constexpr double kMaxCoins = 1e9;
// Counters nobody can reach by playing, with room to count on.
constexpr double kMaxCount = 1e9;

bool Digits(const std::string& s, std::size_t at, std::size_t n) {
    for (std::size_t i = at; i < at + n; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool OneOf(const std::string& s, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (s == v) return true;
    return false;
}

// "HH:mm:ss"
bool TimeOfDay(const std::string& s) {
    return s.size() == 8 && Digits(s, 0, 2) && s[2] == ':' && Digits(s, 3, 2) && s[5] == ':' &&
           Digits(s, 6, 2);
}

// "yyyy-MM-dd HH:mm:ss"
bool Stamp(const std::string& s) {
    return s.size() == 19 && Digits(s, 0, 4) && s[4] == '-' && Digits(s, 5, 2) && s[7] == '-' &&
           Digits(s, 8, 2) && s[10] == ' ' && TimeOfDay(s.substr(11));
}

PrefRule Flag(const char* prefix) {
    // 1 = yes, anything else = no: an odd value reads as the plain no.
    PrefRule r = PrefRule::Int(prefix, 0, 1, Mend::Fallback);
    r.prefix = true;
    r.fallback = 0;
    return r;
}

PrefRule Volume(const char* key) { return PrefRule::Float(key, 0, 1, 1.0); }

PrefRule WithFallback(PrefRule r, double fallback) {
    r.fallback = fallback;
    return r;
}

std::vector<PrefRule> Build() {
    using namespace PrefKeys;
    PrefRule name = PrefRule::Text(playername, [](const std::string& s) { return s.size() <= 64; });
    PrefRule revive = PrefRule::Text(Revive, [](const std::string& s) {
        return OneOf(s, {"", ReviveYes, ReviveNo});
    });
    revive.textFallback = "";
    return {
        // Level progress. The unlock counter may pass the last level by one (winning level 29).
        PrefRule::Int(levelNo, 0, 29),
        PrefRule::Int(Chapter1lvlunlock, 0, 30),
        revive,
        Flag(DeadAniamalPrefix),
        // Wolves: the showroom has fewer than 16; the level mends an index past its own list.
        WithFallback(PrefRule::Int(SelectedPlayerCarIndex, 0, 15, Mend::Fallback), 0),
        Flag(BuyCarPrefix),
        WithFallback(PrefRule::Int(test, 0, 1, Mend::Fallback), 0),
        Flag(WolfNumberPrefix),
        // Coins: spending may take a balance below zero, never anywhere near the 32-bit ends.
        PrefRule::Int(Money, -kMaxCoins, kMaxCoins),
        PrefRule::Int(TotalCoins, -kMaxCoins, kMaxCoins),
        // Daily reward calendar.
        PrefRule::Int(MyDay, 0, 6, Mend::Fallback),
        PrefRule::Text(timer,
                       [](const std::string& s) { return s.empty() || s == "Standby" || TimeOfDay(s); }),
        PrefRule::Int(date, 0, 12319999, Mend::Fallback),
        PrefRule::Int(DayCount, 0, kMaxCount),
        [] {
            PrefRule r = PrefRule::Int(DayPrefix, 0, kMaxCount);
            r.prefix = true;
            return r;
        }(),
        // Settings and other.
        Volume(MusicVolume),
        Volume(SoundVolume),
        PrefRule::Text(Vibrate,
                       [](const std::string& s) {
                           return OneOf(s, {"true", "false"});
                       }),
        PrefRule::Text(GraphicsQuality,
                       [](const std::string& s) {
                           return OneOf(s, {"auto", "Low", "Medium", "High", "Ultra"});
                       }),
        WithFallback(PrefRule::Int(FrameRateCap, 0, 60, Mend::Fallback), 60),
        Volume(Sound),
        Volume(Music),
        WithFallback(PrefRule::Int(game_vib, 0, 1, Mend::Fallback), 0),
        name,
        WithFallback(PrefRule::Int(SelfAdNo, 1, kMaxCount, Mend::Fallback), 1),
        PrefRule::Int(Level, 0, kMaxCount),
        PrefRule::Text(PrizeWheelFreeSpin, [](const std::string& s) { return s.empty() || Stamp(s); }),
        // No segment pays more than a few thousand; a spin is a video watched.
        WithFallback(PrefRule::Int(PrizeWheelPrize, 0, 100000, Mend::Fallback), 0),
        WithFallback(PrefRule::Int(PrizeWheelQueued, 0, 1000, Mend::Fallback), 0),
    };
}

}  // namespace

const std::vector<fw::PrefRule>& Table() {
    static const std::vector<fw::PrefRule> table = Build();
    return table;
}

std::unique_ptr<fw::PrefStore> Guard(std::unique_ptr<fw::PrefStore> store) {
    return std::make_unique<fw::RuledPrefStore>(std::move(store), Table());
}

}  // namespace PrefRules
