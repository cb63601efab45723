// The engine's one seedable generator, so that a headless run is repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace fw {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }

    // [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * Value();
    }
    // [0, 1]
    float Value() {
        return static_cast<float>(gen_() - gen_.min()) / static_cast<float>(gen_.max() - gen_.min());
    }

private:
    std::mt19937 gen_;
};

}  // namespace fw
