// The game's six wolves, in the one order that the showroom ("AnimalSelection") and the gameplay scene
// both use ("SelectedPlayerCarIndex" indexes either): what each is called, how it is built and coated,
// the stats it shows, what it costs, and what its play takes from it.
#pragma once

#include <algorithm>

#include "content/Species.h"

namespace fw::campaign {

struct WolfStats {
    int power, speed, health;  // out of 100, as the stat bars show them
};

struct WolfDesign {
    const char* name;          // as the screens call it
    content::Species species;  // its build and coat, as content makes them
    WolfStats stats;
    int price;          // coins; the first wolf is owned from the start
    float orbitRadius;  // metres of the camera's middle orbit behind it
    float chaseBonus;   // metres per second every chasing animal gains behind it
};

inline constexpr int kShowroomWolves = 6;
// Prices are set against what the levels pay (docs/balance.md): bought in turn, the sixth wolf comes
// with the campaign's last levels from level pay alone. The first wolf is the small one: the camera
// stays close and the chasers keep their own pace; behind any other they run 4 m/s faster, which each
// still outruns.
inline constexpr WolfDesign kWolves[kShowroomWolves] = {
    {"Grey Wolf", content::Species::GreyWolf, {40, 50, 45}, 0, 3, 0},
    {"Timber Wolf", content::Species::TimberWolf, {55, 60, 50}, 500, 5, 4},
    {"Arctic Wolf", content::Species::ArcticWolf, {62, 58, 70}, 1500, 5, 4},
    {"Red Wolf", content::Species::RedWolf, {70, 75, 65}, 2500, 5, 4},
    {"Shadow Wolf", content::Species::ShadowWolf, {82, 80, 85}, 3500, 5, 4},
    {"Alpha Wolf", content::Species::AlphaWolf, {95, 90, 92}, 4000, 5, 4},
};

// Wolf `wolf` of the table; outside it, the nearest end.
constexpr const WolfDesign& WolfOf(int wolf) { return kWolves[std::clamp(wolf, 0, kShowroomWolves - 1)]; }

// How a wolf's stats play in a level: speed 50 runs 7.5 m/s and 90 runs 9.5 m/s (every chasing animal
// runs 7 to 7.75 m/s behind any wolf but the first, so each wolf outruns them); health 45 lasts 95
// points; power holds the jaws open longer per bite.
constexpr float RunSpeedOf(const WolfStats& s) { return 5.0f + static_cast<float>(s.speed) / 20.0f; }
constexpr float MaxHealthOf(const WolfStats& s) { return 50.0f + static_cast<float>(s.health); }
constexpr float BiteWindowOf(const WolfStats& s) { return 0.2f + static_cast<float>(s.power) / 500.0f; }

}  // namespace fw::campaign
