// Seeded gradient noise of our own for terrain and scatter: the same seed gives the same field on every
// machine (integer hashing, no library generator).
#pragma once

#include <cstdint>

namespace fw::content {

// Hash of a lattice point and a seed, uniform in [0, 1).
float Hash01(int x, int y, std::uint32_t seed);

// Smooth gradient noise in about [-1, 1], period-free, zero at lattice points.
float GradientNoise(float x, float y, std::uint32_t seed);

// Octaves of gradient noise, each at twice the frequency and `gain` times the amplitude of the one
// before; normalised to about [-1, 1].
float Fractal(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f);

// A small generator for placement (splitmix64): deterministic per seed, independent of the engine's.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    float Value();                    // [0, 1)
    float Range(float lo, float hi);  // [lo, hi)

private:
    std::uint64_t state_;
};

}  // namespace fw::content
