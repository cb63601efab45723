// The game's six wolves, in the one order that the showroom ("AnimalSelection") and the gameplay scene
// both use ("SelectedPlayerCarIndex" indexes either), with what they cost and how they play.
#pragma once

#include "engine/Math.h"

namespace fw::scenes {

inline constexpr int kShowroomWolves = 6;
// Set against what the levels pay (docs/balance.md): bought in turn, the sixth wolf comes with the
// campaign's last levels from level pay alone.
inline constexpr int kShowroomPrices[kShowroomWolves] = {0, 500, 1500, 2500, 3500, 4000};

// Power, speed and health, out of 100, as the stat bars show them.
// Fur tints of the six wolves, grey to black; the showroom and the levels dress them alike.
inline constexpr Color kWolfColors[kShowroomWolves] = {{0.55f, 0.55f, 0.58f, 1}, {0.62f, 0.5f, 0.38f, 1},
                                                       {0.85f, 0.85f, 0.88f, 1}, {0.4f, 0.32f, 0.25f, 1},
                                                       {0.3f, 0.3f, 0.34f, 1},   {0.12f, 0.12f, 0.14f, 1}};

struct WolfStats {
    int power, speed, health;
};
inline constexpr WolfStats kWolfStats[kShowroomWolves] = {{40, 50, 45}, {55, 60, 50}, {62, 58, 70},
                                                          {70, 75, 65}, {82, 80, 85}, {95, 90, 92}};

}  // namespace fw::scenes
