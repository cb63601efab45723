/*
 * Simulates effect particles on the CPU and turns them, with the weather, into billboards. Update
 * goes through the registered effects, spawns, moves and expires their particles, drops the state
 * of effects no longer registered, and rebuilds the weather list. Collect then appends both kinds
 * to the caller's list. It reads each effect through a stored pointer, so it must follow an Update
 * made with the current registry.
 */
#include "desktop/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/render/WeatherEmitter.h"

namespace fw {
// A xorshift generator: a nonzero seed never becomes zero. The top 24 bits divided by 2^24 fit a
// float exactly, so the result is at least 0 and below 1.
float Particles::Unit() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

// Adds up to `count` particles and drops the rest once the effect holds kMaxPerEffect. The extent
// is a half size along the world axes; only the direction follows the object's rotation.
void Particles::Spawn(State& s, int count, Vec3 origin) {
    const ParticleEffect& e = *s.effect;
    const Quat turn = e.object().rotation();
    const Vec3 up = turn * Vec3{0, 1, 0}, side = turn * Vec3{1, 0, 0}, other = turn * Vec3{0, 0, 1};
    const float spread = std::clamp(e.spreadDeg, 0.0f, 180.0f) * kDeg2Rad;
    for (int i = 0; i < count && s.particles.size() < kMaxPerEffect; ++i) {
        const Vec3 at = origin + Vec3{(Unit() * 2 - 1) * e.extent.x, (Unit() * 2 - 1) * e.extent.y,
                                      (Unit() * 2 - 1) * e.extent.z};
        // Uniform over the spherical cap within `spread` of up.
        const float cosTheta = 1 - Unit() * (1 - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = Unit() * 2 * kPi;
        const Vec3 way = up * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
        const float speed = e.speed * (0.7f + 0.6f * Unit());
        // Lifetimes vary from 0.8 to 1.2 of the set value. The floor of 0.05 keeps Collect from
        // dividing by zero.
        s.particles.push_back({at, way * speed, 0, std::max(0.05f, e.lifetime * (0.8f + 0.4f * Unit()))});
    }
}

void Particles::Update(const Engine& engine, float dt, Vec3 eye) {
    for (auto& [key, s] : states_) s.seen = false;
    for (const ParticleEffect* e : engine.registries.Of<ParticleEffect>()) {
        State& s = states_[e];
        s.effect = e;
        s.seen = true;
        // Round the camera in plan, at the object's own height (splashes on a water level).
        const Vec3 origin =
            e->aroundCamera ? Vec3{eye.x, e->object().position().y, eye.z} : e->object().position();
        // However many plays came since the last frame, one burst shows them.
        if (e->playCount() > s.playsSeen) Spawn(s, e->count, origin);
        s.playsSeen = e->playCount();
        if (e->continuous) {
            // Fractions carry over between frames: a rate of 30 at 60 frames per second adds 0.5 a
            // frame, so one particle appears every second frame.
            s.carry += std::max(e->rate, 0.0f) * dt;
            const int due = static_cast<int>(std::min(s.carry, static_cast<float>(kMaxPerEffect)));
            s.carry -= static_cast<float>(due);
            Spawn(s, due, origin);
        }
        const Vec3 fall{0, -e->gravity * dt, 0};
        for (Particle& p : s.particles) {
            p.age += dt;
            // Velocity changes before position, so a particle moves with this frame's speed. Those
            // spawned above take their first step at once.
            p.velocity = p.velocity + fall;
            p.position = p.position + p.velocity * dt;
        }
        std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });
    }
    // An effect that left the list (disabled, destroyed) takes its particles with it.
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });
    Weather(engine, eye);
}

void Particles::Weather(const Engine& engine, Vec3 eye) {
    // Weather keeps no state between frames: each position is worked out afresh from index, time
    // and eye.
    weather_.clear();
    constexpr float kStreakWidth = 0.02f;  // metres: a raindrop is drawn as one streak along its fall
    const auto time = static_cast<float>(engine.time.time);
    for (const WeatherEmitter* w : engine.registries.Of<WeatherEmitter>()) {
        const int count = std::clamp(w->count, 0, static_cast<int>(kMaxPerEffect));
        const bool rain = w->kind == WeatherEmitter::Kind::Rain;
        const Vec3 fall = (Vec3{0, -w->fallSpeed, 0} + w->wind).Normalized();
        for (int i = 0; i < count; ++i) {
            const Vec3 at = w->ParticleAt(i, time, eye);
            if ((at - eye).SqrLength() < 1) continue;  // right at the lens a flake would blot the view
            if (!rain) {
                weather_.push_back({at, w->size, w->color, false});
                continue;
            }
            const Vec3 streak = fall * w->size;
            // The billboard is centred half a streak back, which puts the head of the streak at
            // the particle's position.
            weather_.push_back({at - streak * 0.5f, kStreakWidth, w->color, false, streak});
        }
    }
}

void Particles::Collect(std::vector<Billboard>& out) const {
    out.insert(out.end(), weather_.begin(), weather_.end());
    for (const auto& [key, s] : states_) {
        const ParticleEffect& e = *s.effect;
        for (const Particle& p : s.particles) {
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            Color c = e.color;
            c.a *= 1 - t;
            // Size goes linearly from 1 to `growth` times the base: with growth 3, half way
            // through its life a particle is twice as large.
            out.push_back({p.position, e.size * (1 + (e.growth - 1) * t), c, e.additive});
        }
    }
}

std::size_t Particles::live() const {
    std::size_t n = weather_.size();
    for (const auto& [key, s] : states_) n += s.particles.size();
    return n;
}

}  // namespace fw
