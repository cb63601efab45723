// The particles of the enabled ParticleEffects, simulated on the CPU for drawing only: a burst for each
// Play() seen since the last frame, a steady stream for a rate, gravity, and colour and size blended over
// each particle's life. Visual only, so it draws from its own random generator and never the engine's
// (a window run plays the same game as a headless one).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"

namespace fw {

class Engine;
class ParticleEffect;

struct Billboard {
    Vec3 centre;
    float size;  // diameter, metres; a streak's width
    Color color;
    bool additive;
    Vec3 streak{};  // a streak (rain): from its tail to its head through the centre, fading to the tail
};

class Particles {
public:
    // Advances by `dt` seconds; `eye` centres effects that follow the camera (and the weather's
    // WeatherEmitters, whose particles stand where WeatherEmitter::ParticleAt puts them).
    void Update(const Engine& engine, float dt, Vec3 eye);
    // Appends the live particles.
    void Collect(std::vector<Billboard>& out) const;
    std::size_t live() const;

    static constexpr std::size_t kMaxPerEffect = 2000;

private:
    struct Particle {
        Vec3 position, velocity;
        float age, life;
    };
    struct State {
        const ParticleEffect* effect = nullptr;
        int playsSeen = 0;
        float carry = 0;  // fraction of a particle owed by the rate
        std::vector<Particle> particles;
        bool seen = false;
    };
    void Spawn(State& s, int count, Vec3 origin);
    float Unit();  // 0..1

    void Weather(const Engine& engine, Vec3 eye);

    std::map<const ParticleEffect*, State> states_;
    std::vector<Billboard> weather_;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace fw
