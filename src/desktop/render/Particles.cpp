#include "desktop/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ParticleEffect.h"

namespace fw {
namespace {

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

float Particles::Unit() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void Particles::Spawn(State& s, int count, Vec3 origin) {
    const ParticleEffect& e = *s.effect;
    const Vec3 dir = e.direction.SqrLength() > 0 ? e.direction.Normalized() : Vec3{0, 1, 0};
    const Vec3 side = Cross(dir, std::fabs(dir.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).Normalized();
    const Vec3 other = Cross(dir, side);
    for (int i = 0; i < count && s.particles.size() < kMaxPerEffect; ++i) {
        const Vec3 at = origin + Vec3{(Unit() * 2 - 1) * e.extent.x, (Unit() * 2 - 1) * e.extent.y,
                                      (Unit() * 2 - 1) * e.extent.z};
        const float turn = Unit() * 2 * kPi, lean = Unit() * std::clamp(e.spread, 0.0f, 1.0f);
        const Vec3 way = (dir + (side * std::cos(turn) + other * std::sin(turn)) * lean).Normalized();
        const float speed = e.speed * (0.6f + 0.8f * Unit());
        s.particles.push_back({at, way * speed, 0, std::max(0.05f, e.lifetime * (0.7f + 0.6f * Unit()))});
    }
}

void Particles::Update(Engine& engine, float dt, Vec3 eye) {
    for (auto& [key, s] : states_) s.seen = false;
    for (const ParticleEffect* e : engine.registries.Of<ParticleEffect>()) {
        State& s = states_[e];
        s.effect = e;
        s.seen = true;
        const Vec3 origin = e->aroundCamera ? eye : e->object().position();
        if (e->playCount() != s.playsSeen) {
            // However many plays came since the last frame, one burst shows them.
            if (e->playCount() > s.playsSeen) Spawn(s, e->burst, origin);
            s.playsSeen = e->playCount();
        }
        s.carry += std::max(e->rate, 0.0f) * dt;
        const int due = static_cast<int>(s.carry);
        s.carry -= static_cast<float>(due);
        Spawn(s, due, origin);
        for (Particle& p : s.particles) {
            p.age += dt;
            p.velocity = p.velocity + e->gravity * dt;
            p.position = p.position + p.velocity * dt;
        }
        std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });
    }
    // An effect that left the list (disabled, destroyed) takes its particles with it.
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });
}

void Particles::Collect(std::vector<Billboard>& out) const {
    for (const auto& [key, s] : states_) {
        const ParticleEffect& e = *s.effect;
        for (const Particle& p : s.particles) {
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            out.push_back({p.position, e.startSize + (e.endSize - e.startSize) * t,
                           Blend(e.startColor, e.endColor, t), e.additive});
        }
    }
}

std::size_t Particles::live() const {
    std::size_t n = 0;
    for (const auto& [key, s] : states_) n += s.particles.size();
    return n;
}

}  // namespace fw
