// The look of a scene's sky, light and air, set by the scene builder: one per scene (the renderer reads
// the first enabled one). The sun shines along the owning object's forward axis.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class Environment : public Listed<Environment> {
public:
    enum class FogMode { None, Linear, Exponential };

    // Sky: a gradient from the horizon to the zenith, with the sun's disc where it stands; the scene's
    // sky material (SkyMaterial.h) colours it.
    Color skyZenith{0.30f, 0.52f, 0.85f, 1};
    Color skyHorizon{0.72f, 0.82f, 0.92f, 1};
    Color groundHorizon{0.35f, 0.33f, 0.30f, 1};  // below the horizon, seen past the world's edge
    // Sun (directional) and hemispheric ambient.
    Color sunColor{1.0f, 0.95f, 0.85f, 1};
    float sunIntensity = 1.0f;
    Color ambientSky{0.45f, 0.50f, 0.60f, 1};
    Color ambientGround{0.25f, 0.22f, 0.18f, 1};
    // Fog: linear between fogStart and fogEnd metres, or exponential with fogDensity per metre.
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.72f, 0.82f, 0.92f, 1};
    float fogStart = 40;
    float fogEnd = 160;
    float fogDensity = 0.01f;
};

}  // namespace fw
