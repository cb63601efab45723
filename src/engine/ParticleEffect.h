// A particle effect: bursts of small sprites from its object. Headless it only counts its plays; the
// renderer draws them. For the renderer: each Play spawns `count` particles at the object's world
// position at that moment (compare playCount with the count last seen, or read lastPlayTime), each
// moving off at `speed` metres per second in a random direction within `spreadDeg` of the object's up
// axis, falling with `gravity`, living `lifetime` seconds and fading out over it. `size` is the sprite's
// width in metres. A `continuous` effect also emits `rate` particles per second while it is enabled and
// its object active (fog banks, rain).
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class ParticleEffect : public Listed<ParticleEffect> {
public:
    int count = 12;
    Color color{1, 1, 1, 1};  // alpha < 1 for soft effects (dust)
    float lifetime = 0.6f;    // seconds
    float speed = 1.5f;       // metres per second
    float size = 0.08f;       // metres
    float spreadDeg = 180;    // 0: straight up; 180: every direction
    float gravity = 2;        // metres per second squared, down
    bool continuous = false;
    float rate = 0;  // particles per second when continuous
    // Particles start anywhere in the box of these half sizes round the object (a sheet of rain) rather
    // than at its centre, and with `aroundCamera` round the camera in plan, at the object's height
    // (splashes on water that follow the view).
    Vec3 extent;
    bool aroundCamera = false;
    float growth = 1;       // size at the end of a life over size at its start (dust spreads out)
    bool additive = false;  // adds light (sparks, glints) rather than covering (dust, rain, fog)

    void Play();
    int playCount() const { return playCount_; }
    double lastPlayTime() const { return lastPlayTime_; }  // scaled seconds; -1 before the first play

private:
    int playCount_ = 0;
    double lastPlayTime_ = -1;
};

}  // namespace fw
