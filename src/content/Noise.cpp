/*
 * Makes repeatable pseudo-random numbers in two ways. The lattice functions hash integer
 * coordinates with a seed, so a value depends on its place and not on the order of calls;
 * GradientNoise blends four such corners and Fractal sums octaves of it. SeededRandom instead
 * steps a 64-bit state, so there the order of the draws decides what each one gets.
 */
#include "content/Noise.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace fw::content {
namespace {

std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

std::uint32_t LatticeHash(int x, int y, std::uint32_t seed) {
    return Mix32(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                 Mix32(seed));
}

// Slope and curvature are both zero at t = 0 and t = 1, so neighbouring cells meet without a
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The 65,536 gradient directions a lattice point can draw, made once: the terrain asks for millions
// of corners, and the same directions read from a table are the same numbers as made afresh.
struct Gradients {
    std::array<float, 65536> cos, sin;
    Gradients() {
        for (std::size_t i = 0; i < cos.size(); ++i) {
            const float angle = static_cast<float>(i) * (6.2831853f / 65536.0f);
            cos[i] = std::cos(angle);
            sin[i] = std::sin(angle);
        }
    }
};

float Corner(int ix, int iy, float dx, float dy, std::uint32_t seed) {
    static const auto* table = new Gradients();  // never freed: worker threads may read it at exit
    const std::size_t i = LatticeHash(ix, iy, seed) & 0xFFFF;
    return table->cos[i] * dx + table->sin[i] * dy;
}

}  // namespace

float Hash01(int x, int y, std::uint32_t seed) {
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(LatticeHash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float GradientNoise(float x, float y, std::uint32_t seed) {
    // Rounding down rather than toward zero keeps the offsets in 0..1 for negative input: x = -0.3
    // gives cell -1 and dx = 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float a = Corner(ix, iy, dx, dy, seed), b = Corner(ix + 1, iy, dx - 1, dy, seed);
    const float c = Corner(ix, iy + 1, dx, dy - 1, seed), d = Corner(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    const float bottom = a + (b - a) * u, top = c + (d - c) * u;
    return (bottom + (top - bottom) * v) * 1.41421356f;  // the corners' dot products reach 1/sqrt(2)
}

float Fractal(float x, float y, std::uint32_t seed, int octaves, float gain) {
    float sum = 0, amplitude = 1, total = 0, frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        // A seed of its own for each octave keeps the layers from repeating one pattern at several
        // scales.
        sum += amplitude *
               GradientNoise(x * frequency, y * frequency, seed + static_cast<std::uint32_t>(o) * 101u);
        // Three octaves at gain 0.5 add up to 1 + 0.5 + 0.25 = 1.75, the divisor that brings the
        // sum back to the range of a single octave.
        total += amplitude;
        amplitude *= gain;
        frequency *= 2;
    }
    return total > 0 ? sum / total : 0;
}

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SeededRandom::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float SeededRandom::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace fw::content
