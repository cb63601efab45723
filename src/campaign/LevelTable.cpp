#include "campaign/LevelTable.h"

#include <cmath>

#include "campaign/Themes.h"

namespace fw::campaign {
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
// The animals' ring round the middle, as parts of the play area's half size: beyond the wolf's notice
// at the start, well inside the trees.
constexpr float kInnerRing = 0.3f;
constexpr float kRingWidth = 0.25f;
constexpr float kMinFromStart = 12;  // metres
constexpr float kPi = 3.14159265f;

Vec3 OnRing(float radius, float degrees) {
    const float a = degrees * kPi / 180;
    return {kMiddle.x + radius * std::sin(a), 0, kMiddle.z + radius * std::cos(a)};
}

// Gentle, dry ground with dry ground round it (the mesh keeps off the water's edge): where an animal
// may be put.
bool GoodGround(int theme, Vec3 p) {
    constexpr float kShore = 1.5f;  // metres kept from the water
    for (const Vec2 d : {Vec2{0, 0}, Vec2{kShore, 0}, Vec2{-kShore, 0}, Vec2{0, kShore}, Vec2{0, -kShore}})
        if (!DryAt(theme, p.x + d.x, p.z + d.y, 0.3f)) return false;
    return ThemeTerrain(theme).NormalAt(p.x, p.z).y > 0.9f;
}

Vec3 OnGround(int theme, Vec3 p) { return {p.x, ThemeTerrain(theme).HeightAt(p.x, p.z), p.z}; }

}  // namespace

LevelDesign DesignOfLevel(int level) {
    LevelDesign d;
    d.theme = ThemeOfLevel(level);
    d.dayTime = kDayTimes[level];
    d.playHalf = 32 + 2 * static_cast<float>((level * 3) % 7);
    d.seed = 1000 + static_cast<std::uint64_t>(level) * 7919;
    const ThemeDesign& theme = Theme(d.theme);
    // On the path near the south side, a step to one side or the other.
    const float startZ = -(d.playHalf - 6);
    d.start =
        OnGround(d.theme, {theme.land.PathX(startZ) + static_cast<float>(level % 3 - 1) * 0.8f, 0, startZ});
    const int count = AnimalsInLevel(level);
    for (int a = 0; a < count; ++a) {
        const float radius =
            d.playHalf * (kInnerRing + static_cast<float>((level * 5 + a * 7) % 11) * kRingWidth / 10);
        float degrees =
            static_cast<float>(level * 53) + static_cast<float>(a) * 360.0f / static_cast<float>(count);
        Vec3 at = OnRing(radius, degrees);
        // Slide round the ring off water, slopes and the start; every ring has a good arc.
        for (int tries = 0; tries < 24 && (!GoodGround(d.theme, at) ||
                                           std::hypot(at.x - d.start.x, at.z - d.start.z) < kMinFromStart);
             ++tries) {
            degrees += 15;
            at = OnRing(radius, degrees);
        }
        d.animals.push_back({kMix[d.theme][(level + a) % 3], OnGround(d.theme, at)});
    }
    return d;
}

}  // namespace fw::campaign
