// Rain or snow falling round the camera. The renderer draws `count` particles (fewer when the quality
// preset thins them) in a box `area` wide (full edge lengths) that follows the camera; each falls at
// `fallSpeed` with `wind` added, and wraps back to the top of the box when it leaves the bottom, so the
// weather never runs out. ParticleAt gives every particle's place at a time, the same for every frame
// rate and every run; a renderer may use it on the CPU or do the same sums in a shader.
// Rain draws as streaks `size` long along the fall, soft at their sides and fading to their tails; snow as
// flakes `size` across. Units: metres, seconds.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class WeatherEmitter : public Listed<WeatherEmitter> {
public:
    enum class Kind { Rain, Snow };

    Kind kind = Kind::Rain;
    int count = 1500;
    Vec3 area{30, 14, 30};
    float fallSpeed = 9;  // rain about 9 m/s, snow about 1 m/s
    Vec3 wind{0.6f, 0, 0.3f};
    float size = 0.5f;
    Color color{0.75f, 0.8f, 0.9f, 0.45f};  // alpha < 1: drawn in the transparent pass
    float sway = 0;                         // snow: metres of side-to-side drift

    // Where particle `index` is at `time` seconds, round `centre` (the camera).
    Vec3 ParticleAt(int index, float time, Vec3 centre) const {
        const auto h = [index](std::uint32_t salt) {
            std::uint32_t x = static_cast<std::uint32_t>(index) * 0x9E3779B9u ^ salt;
            x ^= x >> 16;
            x *= 0x7FEB352Du;
            x ^= x >> 15;
            x *= 0x846CA68Bu;
            x ^= x >> 16;
            return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
        };
        const Vec3 drift = wind * time;
        const float fallen = h(3) * area.y + fallSpeed * time;
        const float swing = sway * std::sin(time * 1.3f + h(4) * 6.2831853f);
        // Offsets wrap into the box, measured from its low corner round the centre.
        const auto wrap = [](float v, float span) { return v - span * std::floor(v / span); };
        const Vec3 low = centre - area * 0.5f;
        return {low.x + wrap(h(1) * area.x + drift.x + swing - low.x, area.x),
                low.y + wrap(area.y - fallen - low.y, area.y),
                low.z + wrap(h(2) * area.z + drift.z - low.z, area.z)};
    }
};

}  // namespace fw
