#include "scenes/LevelTable.h"

#include <cmath>

#include "scenes/Themes.h"

namespace fw::scenes {
namespace {

using enum DayTime;
constexpr DayTime kDayTimes[kLevelCount] = {
    day,  day,  noon, fog,  day,  rain, noon, fog,  day,  rain,  // forest
    snow, day,  fog,  snow, noon, snow, fog,  day,  snow, rain,  // highlands
    fog,  rain, noon, fog,  rain, day,  fog,  snow, rain, noon,  // marsh
};

// The kinds a theme mixes, taken in turn; wild ones come sooner in later themes.
constexpr Prey kMix[kThemeCount][3] = {
    {Prey::Deer, Prey::Deer, Prey::Boar},
    {Prey::Deer, Prey::Boar, Prey::Boar},
    {Prey::Boar, Prey::Bear, Prey::Deer},
};

constexpr Vec3 kMiddle{0, 0, 2};
constexpr float kInnerRing = 12;  // metres from the middle; beyond the wolf's notice at the start line
constexpr float kRingWidth = 10;
constexpr float kClearance = 2.5f;  // metres kept from obstacles
constexpr float kPi = 3.14159265f;

Vec3 OnRing(float radius, float degrees) {
    const float a = degrees * kPi / 180;
    return {kMiddle.x + radius * std::sin(a), 0, kMiddle.z + radius * std::cos(a)};
}

}  // namespace

LevelDesign DesignOfLevel(int level) {
    LevelDesign d;
    d.theme = ThemeOfLevel(level);
    d.dayTime = kDayTimes[level];
    d.start = {static_cast<float>(level % 5 - 2) * 6, 0, -30};
    const int count = AnimalsInLevel(level);
    for (int a = 0; a < count; ++a) {
        const float radius = kInnerRing + static_cast<float>((level * 5 + a * 7) % 11) * kRingWidth / 10;
        float degrees =
            static_cast<float>(level * 53) + static_cast<float>(a) * 360.0f / static_cast<float>(count);
        Vec3 at = OnRing(radius, degrees);
        // Slide round the ring off any obstacle; the layouts leave a clear arc for every animal.
        for (int tries = 0; tries < 24 && ClearanceFromObstacles(d.theme, at) < kClearance; ++tries) {
            degrees += 15;
            at = OnRing(radius, degrees);
        }
        d.animals.push_back({kMix[d.theme][(level + a) % 3], at});
    }
    return d;
}

}  // namespace fw::scenes
