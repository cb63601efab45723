#include "scenes/Skies.h"

#include <algorithm>
#include <cmath>

#include "campaign/Themes.h"
#include "content/ContentMath.h"
#include "engine/ParticleEffect.h"
#include "engine/render/WeatherEmitter.h"

namespace fw::scenes {

using namespace campaign;

namespace {

using content::Mix;
using Fog = Environment::FogMode;

// The five day times in a neutral climate; the themes tint them. Fog colours follow the horizon.
SkyLook Base(DayTime t) {
    // These are the values of a plain day. The cases below overwrite just what differs, so a
    // change here also reaches the fields they leave alone, such as the ground colour at noon.
    // fogColor stays empty because LookOf sets it from the tinted horizon.
    SkyLook l{.sunElevationDeg = 38,
              .sunAzimuthDeg = 130,
              .sunColor = {1.0f, 0.9f, 0.75f, 1},
              .sunIntensity = 1.05f,
              .zenith = {0.3f, 0.5f, 0.84f, 1},
              .horizon = {0.74f, 0.82f, 0.9f, 1},
              .below = {0.35f, 0.33f, 0.3f, 1},
              .ambientSky = {0.46f, 0.52f, 0.62f, 1},
              .ambientGround = {0.28f, 0.25f, 0.2f, 1},
              .fog = Fog::Linear,
              .fogColor = {},
              .fogStart = 45,
              .fogEnd = 160,
              .fogDensity = 0};
    switch (t) {
        case DayTime::noon:  // high, white and hard; the air clear
            l.sunElevationDeg = 68;
            l.sunAzimuthDeg = 160;
            l.sunColor = {1.0f, 0.97f, 0.9f, 1};
            l.sunIntensity = 1.0f;
            l.zenith = {0.2f, 0.42f, 0.82f, 1};
            l.horizon = {0.62f, 0.76f, 0.92f, 1};
            l.ambientSky = {0.4f, 0.46f, 0.56f, 1};
            l.ambientGround = {0.26f, 0.23f, 0.19f, 1};
            l.fogStart = 70;
            l.fogEnd = 190;
            break;
        case DayTime::fog:  // a weak sun in thick grey air
            l.sunElevationDeg = 30;
            l.sunAzimuthDeg = 120;
            l.sunColor = {0.85f, 0.85f, 0.82f, 1};
            l.sunIntensity = 0.45f;
            l.zenith = {0.62f, 0.65f, 0.68f, 1};
            l.horizon = {0.72f, 0.74f, 0.75f, 1};
            l.below = {0.5f, 0.5f, 0.5f, 1};
            l.ambientSky = {0.55f, 0.57f, 0.6f, 1};
            l.ambientGround = {0.35f, 0.34f, 0.32f, 1};
            // The exponential mode works from the density; the start and end distances inherited
            // from the day values stay in the struct, and LookOf still scales them.
            l.fog = Fog::Exponential;
            l.fogDensity = 0.022f;
            break;
        case DayTime::rain:  // overcast and dark, the distance closed in
            l.sunElevationDeg = 40;
            l.sunAzimuthDeg = 200;
            l.sunColor = {0.7f, 0.74f, 0.8f, 1};
            l.sunIntensity = 0.5f;
            l.zenith = {0.3f, 0.34f, 0.4f, 1};
            l.horizon = {0.5f, 0.54f, 0.58f, 1};
            l.below = {0.3f, 0.3f, 0.3f, 1};
            l.ambientSky = {0.42f, 0.46f, 0.52f, 1};
            l.ambientGround = {0.24f, 0.24f, 0.23f, 1};
            l.fogStart = 20;
            l.fogEnd = 95;
            break;
        case DayTime::snow:  // low cold light off white ground
            l.sunElevationDeg = 25;
            l.sunAzimuthDeg = 210;
            l.sunColor = {0.92f, 0.94f, 1.0f, 1};
            l.sunIntensity = 0.65f;
            l.zenith = {0.55f, 0.62f, 0.72f, 1};
            l.horizon = {0.82f, 0.86f, 0.9f, 1};
            l.below = {0.6f, 0.62f, 0.65f, 1};
            l.ambientSky = {0.52f, 0.56f, 0.64f, 1};
            l.ambientGround = {0.36f, 0.37f, 0.41f, 1};
            l.fogStart = 18;
            l.fogEnd = 110;
            break;
        // Day keeps the starting values as they are, and so would a day time without a case of its
        // own.
        case DayTime::day:
            break;
    }
    return l;
}

// How far each theme's air lets one see: < 1 closes the fog in (the marsh's most).
constexpr float kFogScales[kThemeCount] = {0.9f, 1.15f, 0.75f};

}  // namespace

SkyLook LookOf(int theme, DayTime dayTime) {
    SkyLook l = Base(dayTime);
    theme = std::clamp(theme, 0, kThemeCount - 1);
    const SkyMaterial& sky = Theme(theme).sky;
    l.ambientSky = Mix(l.ambientSky, sky.tint, sky.tintAmount);
    l.fogColor = sky.Horizon(l.horizon);  // far ground fades into the theme's sky behind it
    const float fogScale = kFogScales[theme];
    l.fogStart *= fogScale;
    l.fogEnd *= fogScale;
    if (l.fogDensity > 0) l.fogDensity /= fogScale;
    // The grid ends 120 m out, behind the ridges: the fog has all but closed by then.
    l.fogEnd = std::min(l.fogEnd, 135.0f);
    l.fogStart = std::min(l.fogStart, l.fogEnd - 75);
    return l;
}

Vec3 SunDirection(const SkyLook& look) {
    const float el = look.sunElevationDeg * kDeg2Rad, az = look.sunAzimuthDeg * kDeg2Rad;
    // Elevation splits the unit vector into a height and a ground part, and azimuth turns the
    // ground part. A sun at elevation 0 and azimuth 90 lies towards +x, so its light travels
    // towards -x.
    const Vec3 toSun{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
    return -toSun;
}

// The sun's two angles are not copied: they reach the renderer through the rotation of the object
// that holds the Environment.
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
    if (dayTime == DayTime::rain) {
        // Fewer drops in a smaller box than the default, longer and brighter: streaks that read on a small
        // screen. Where there is water, rings of splashes jump up over it (hidden under the dry ground).
        weather.count = 900;
        weather.area = {24, 12, 24};
        weather.size = 0.7f;
        weather.color = {0.82f, 0.86f, 0.94f, 0.55f};
        const content::LandscapeStyle& land = Theme(theme).land;
        if (land.hasWater()) {
            Object& at = e.CreateObject("Splashes", &parent);
            at.localPosition = {0, land.waterLevel + 0.02f, 0};
            auto& splash = at.AddComponent<ParticleEffect>();
            splash.continuous = true;
            splash.aroundCamera = true;
            splash.rate = 160;
            splash.extent = {10, 0, 10};
            splash.count = 0;
            splash.lifetime = 0.28f;
            splash.speed = 1.1f;
            splash.spreadDeg = 20;
            splash.gravity = 7;
            splash.size = 0.06f;
            splash.growth = 1.8f;
            splash.color = {0.85f, 0.9f, 0.95f, 0.7f};
        }
    }
    if (dayTime == DayTime::snow) {
        weather.kind = WeatherEmitter::Kind::Snow;
        weather.count = 2000;
        weather.fallSpeed = 1.1f;
        weather.wind = {0.4f, 0, 0.15f};
        weather.size = 0.09f;
        weather.sway = 0.5f;
        weather.color = {0.96f, 0.97f, 1.0f, 0.9f};
    }
}

}  // namespace fw::scenes
