#include "scenes/Skies.h"

#include <algorithm>
#include <cmath>

#include "content/ContentMath.h"
#include "engine/render/WeatherEmitter.h"
#include "scenes/Themes.h"

namespace fw::scenes {
namespace {

using content::Mix;
using Fog = Environment::FogMode;

// The five day times in a neutral climate; the themes tint them.
SkyLook Base(DayTime t) {
    switch (t) {
        case DayTime::noon:
            return {68,
                    160,
                    {1.0f, 0.97f, 0.9f, 1},
                    1.25f,
                    {0.2f, 0.42f, 0.82f, 1},
                    {0.62f, 0.76f, 0.92f, 1},
                    {0.36f, 0.34f, 0.3f, 1},
                    {0.5f, 0.56f, 0.66f, 1},
                    {0.3f, 0.27f, 0.22f, 1},
                    Fog::Linear,
                    {0.66f, 0.78f, 0.92f, 1},
                    70,
                    190,
                    0};
        case DayTime::fog:
            return {30,
                    120,
                    {0.85f, 0.85f, 0.82f, 1},
                    0.45f,
                    {0.62f, 0.65f, 0.68f, 1},
                    {0.72f, 0.74f, 0.75f, 1},
                    {0.5f, 0.5f, 0.5f, 1},
                    {0.55f, 0.57f, 0.6f, 1},
                    {0.35f, 0.34f, 0.32f, 1},
                    Fog::Exponential,
                    {0.72f, 0.74f, 0.75f, 1},
                    0,
                    0,
                    0.032f};
        case DayTime::rain:
            return {40,
                    200,
                    {0.7f, 0.74f, 0.8f, 1},
                    0.5f,
                    {0.3f, 0.34f, 0.4f, 1},
                    {0.5f, 0.54f, 0.58f, 1},
                    {0.3f, 0.3f, 0.3f, 1},
                    {0.42f, 0.46f, 0.52f, 1},
                    {0.24f, 0.24f, 0.23f, 1},
                    Fog::Linear,
                    {0.48f, 0.52f, 0.56f, 1},
                    20,
                    95,
                    0};
        case DayTime::snow:
            return {25,
                    210,
                    {0.92f, 0.94f, 1.0f, 1},
                    0.65f,
                    {0.55f, 0.62f, 0.72f, 1},
                    {0.82f, 0.86f, 0.9f, 1},
                    {0.6f, 0.62f, 0.65f, 1},
                    {0.62f, 0.66f, 0.74f, 1},
                    {0.45f, 0.46f, 0.5f, 1},
                    Fog::Linear,
                    {0.8f, 0.84f, 0.88f, 1},
                    18,
                    110,
                    0};
        case DayTime::day:
            break;
    }
    return {38,
            130,
            {1.0f, 0.9f, 0.75f, 1},
            1.05f,
            {0.3f, 0.5f, 0.84f, 1},
            {0.74f, 0.82f, 0.9f, 1},
            {0.35f, 0.33f, 0.3f, 1},
            {0.46f, 0.52f, 0.62f, 1},
            {0.28f, 0.25f, 0.2f, 1},
            Fog::Linear,
            {0.72f, 0.8f, 0.88f, 1},
            45,
            160,
            0};
}

// Forest air a little green, highland air clear and cool, marsh air heavy and yellow-grey.
struct Climate {
    Color tint;
    float tintAmount;
    float fogScale;  // < 1 closes the fog in
};
constexpr Climate kClimates[kThemeCount] = {
    {{0.55f, 0.75f, 0.55f, 1}, 0.1f, 0.9f},
    {{0.6f, 0.72f, 0.9f, 1}, 0.08f, 1.15f},
    {{0.72f, 0.72f, 0.5f, 1}, 0.18f, 0.75f},
};

}  // namespace

SkyLook LookOf(int theme, DayTime dayTime) {
    SkyLook l = Base(dayTime);
    const Climate& c = kClimates[std::clamp(theme, 0, kThemeCount - 1)];
    for (Color* col : {&l.horizon, &l.fogColor, &l.below, &l.ambientSky})
        *col = Mix(*col, c.tint, c.tintAmount);
    l.zenith = Mix(l.zenith, c.tint, c.tintAmount * 0.5f);
    l.fogColor = l.horizon;  // far ground fades into the sky behind it
    l.fogStart *= c.fogScale;
    l.fogEnd *= c.fogScale;
    if (l.fogDensity > 0) l.fogDensity /= c.fogScale;
    // The grid ends 120 m out, behind the ridges: the fog has all but closed by then.
    l.fogEnd = std::min(l.fogEnd, 135.0f);
    l.fogStart = std::min(l.fogStart, l.fogEnd - 75);
    return l;
}

Vec3 SunDirection(const SkyLook& look) {
    const float el = look.sunElevationDeg * kDeg2Rad, az = look.sunAzimuthDeg * kDeg2Rad;
    const Vec3 toSun{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
    return -toSun;
}

void Apply(const SkyLook& l, Environment& env) {
    env.skyZenith = l.zenith;
    env.skyHorizon = l.horizon;
    env.groundHorizon = l.below;
    env.sunColor = l.sunColor;
    env.sunIntensity = l.sunIntensity;
    env.ambientSky = l.ambientSky;
    env.ambientGround = l.ambientGround;
    env.fogMode = l.fog;
    env.fogColor = l.fogColor;
    env.fogStart = l.fogStart;
    env.fogEnd = l.fogEnd;
    env.fogDensity = l.fogDensity;
}

void MakeSky(Engine& e, Object& parent, int theme, DayTime dayTime) {
    const SkyLook look = LookOf(theme, dayTime);
    Object& sky = e.CreateObject("Sky", &parent);
    sky.localRotation = Quat::LookRotation(SunDirection(look));
    Apply(look, sky.AddComponent<Environment>());
    if (dayTime != DayTime::rain && dayTime != DayTime::snow) return;
    auto& weather = e.CreateObject("Weather", &parent).AddComponent<WeatherEmitter>();
    if (dayTime == DayTime::snow) {
        weather.kind = WeatherEmitter::Kind::Snow;
        weather.count = 1200;
        weather.fallSpeed = 1.1f;
        weather.wind = {0.4f, 0, 0.15f};
        weather.size = 0.07f;
        weather.sway = 0.5f;
        weather.color = {0.96f, 0.97f, 1.0f, 0.9f};
    }
}

}  // namespace fw::scenes
