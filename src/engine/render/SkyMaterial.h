// A sky material: what the sky pass draws over the scene's air. The air (Environment) gives the day's
// gradient from the ground through the horizon to the zenith and the sun; the material lends that
// gradient its own colour, as a climate does (a forest's sky a little green, a marsh's yellow-grey).
// The scene's sky is DeviceState::skyMaterial, which a game sets and the renderer reads; every scene load
// starts with the default, which lends nothing.
#pragma once

#include <string>

#include "engine/Math.h"

namespace fw {

struct SkyMaterial {
    std::string name;
    Color tint;
    float tintAmount = 0;  // 0: the air's own colours; toward 1 the tint's

    // The horizon and the ground below it take the whole tint, the zenith half of it.
    Color Horizon(Color air) const { return Tinted(air, tintAmount); }
    Color Zenith(Color air) const { return Tinted(air, tintAmount * 0.5f); }

    bool operator==(const SkyMaterial&) const = default;

private:
    Color Tinted(Color c, float t) const {
        return {c.r + (tint.r - c.r) * t, c.g + (tint.g - c.g) * t, c.b + (tint.b - c.b) * t,
                c.a + (tint.a - c.a) * t};
    }
};

}  // namespace fw
