// The thirty levels as designed: ten per theme (levels 0-9 theme 0, 10-19 theme 1, 20-29 theme 2), from
// one animal to seven as the levels go on, each with its lighting, the wolf's starting point at the
// south edge and its animals round the middle of the map, clear of the theme's obstacles. The gameplay
// scene turns each design into a row of the level table (GameLvls).
#pragma once

#include <vector>

#include "engine/Math.h"
#include "level/GameLvls.h"

namespace fw::scenes {

inline constexpr int kLevelCount = 30;
inline constexpr int kLevelsPerTheme = 10;

// Deer flee; boars and bears chase the wolf and bite. A bear takes three bites, the others two.
enum class Prey { Deer, Boar, Bear };

struct PreyPlacement {
    Prey kind;
    Vec3 position;  // on the ground, metres
};

struct LevelDesign {
    int theme = 0;
    DayTime dayTime = DayTime::day;
    Vec3 start;             // the wolf's starting point, on the ground
    float startYawDeg = 0;  // about the up axis; 0 faces +z, toward the middle
    std::vector<PreyPlacement> animals;
};

constexpr int ThemeOfLevel(int level) { return level / kLevelsPerTheme; }
// 1 for the first levels, 7 for the last; never fewer than the level before.
constexpr int AnimalsInLevel(int level) { return 1 + (6 * level + 14) / 29; }
// `level` 0 to kLevelCount - 1.
LevelDesign DesignOfLevel(int level);

}  // namespace fw::scenes
