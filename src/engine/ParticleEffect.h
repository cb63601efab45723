// A particle effect: a burst of `burst` particles on each Play(), and `rate` particles a second while it
// is enabled (rain, drifting fog). Headless it only records that it was played; the desktop front end
// simulates and draws the particles as soft camera-facing discs in the transparent pass. Particles start
// inside the box of half size `extent` around the object (around the camera with `aroundCamera`, so
// weather follows the view) and fly along `direction` within `spread`. Units: metres, seconds.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class ParticleEffect : public Listed<ParticleEffect> {
public:
    void Play() { ++playCount_; }
    int playCount() const { return playCount_; }

    int burst = 24;
    float rate = 0;
    float lifetime = 1.2f;
    Vec3 extent{0.2f, 0.1f, 0.2f};
    bool aroundCamera = false;
    Vec3 direction{0, 1, 0};
    float speed = 2;
    float spread = 0.6f;  // 0: all along `direction`, 1: any way in the half space around it
    Vec3 gravity{0, -4, 0};
    float startSize = 0.25f, endSize = 0.6f;  // diameters
    Color startColor{0.62f, 0.55f, 0.45f, 0.7f};
    Color endColor{0.62f, 0.55f, 0.45f, 0};
    bool additive = false;  // light-like (sparks, glints) rather than covering (dust, rain, fog)

private:
    int playCount_ = 0;
};

}  // namespace fw
