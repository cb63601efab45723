// The thirty levels as designed: ten per theme (levels 0-9 theme 0, 10-19 theme 1, 20-29 theme 2), from
// one animal to seven as the levels go on, each with its lighting, its own size of play area and seed
// for the scatter of plants and props (LevelLayout.h), the wolf's starting point on the path at the
// south side and its animals round the middle of the map, on dry ground. The gameplay scene turns each
// design into a row of the level table (GameLvls).
#pragma once

#include <cstdint>
#include <vector>

#include "campaign/DayTime.h"
#include "engine/Math.h"

namespace fw::campaign {

inline constexpr int kLevelCount = 30;
inline constexpr int kLevelsPerTheme = 10;
inline constexpr int kThemeCount = kLevelCount / kLevelsPerTheme;

// Deer flee; boars and bears chase the wolf and bite. A bear takes three bites, the others two.
enum class Prey { Deer, Boar, Bear };

struct PreyPlacement {
    Prey kind;
    Vec3 position;  // on the ground, metres
};

struct LevelDesign {
    int theme = 0;
    DayTime dayTime = DayTime::day;
    float playHalf = 40;     // the play area spans -playHalf..playHalf in x and z, metres
    std::uint64_t seed = 1;  // of the level's scatter
    Vec3 start;              // the wolf's starting point, on the ground
    float startYawDeg = 0;   // about the up axis; 0 faces +z, toward the middle
    std::vector<PreyPlacement> animals;
};

// The theme of `level` (0 to kLevelCount - 1); anything that goes by theme asks here.
constexpr int ThemeOfLevel(int level) { return level / kLevelsPerTheme; }
// 1 for the first levels, 7 for the last; never fewer than the level before.
constexpr int AnimalsInLevel(int level) { return 1 + (6 * level + 14) / 29; }
// `level` 0 to kLevelCount - 1.
LevelDesign DesignOfLevel(int level);

// Metres the scatter keeps clear round the wolf's start and round each animal's.
inline constexpr float kStartClearing = 5;
inline constexpr float kPreyClearing = 4;

}  // namespace fw::campaign
