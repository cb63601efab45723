// The sky, light and air of a level, from its theme and the day time its row of the level table asks
// for (day, fog, noon, rain, snow): a "Sky" object whose Environment the renderer reads and whose
// forward is the sun's direction, and for rain and snow a "Weather" object with the falling particles.
#pragma once

#include "engine/Engine.h"
#include "engine/render/Environment.h"
#include "level/GameLvls.h"

namespace fw::scenes {

// zenith, horizon and below are the day's air; the theme's sky material colours them where the sky is
// drawn (the level controller sets it), and the fog is already in that colour.
struct SkyLook {
    float sunElevationDeg;  // above the horizon
    float sunAzimuthDeg;    // the compass bearing the light comes from; 0 north (+z), 90 east (+x)
    Color sunColor;
    float sunIntensity;
    Color zenith, horizon, below;
    Color ambientSky, ambientGround;
    Environment::FogMode fog;
    Color fogColor;
    float fogStart, fogEnd, fogDensity;
};

SkyLook LookOf(int theme, DayTime dayTime);
void Apply(const SkyLook& look, Environment& env);
// The direction the sunlight travels (down from the sun), unit length.
Vec3 SunDirection(const SkyLook& look);

// Adds "Sky" (and "Weather" in rain and snow) under `parent`.
void MakeSky(Engine& e, Object& parent, int theme, DayTime dayTime);

}  // namespace fw::scenes
