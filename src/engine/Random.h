// The engine's one seedable generator, so that a headless run is repeatable. The bits come from
// std::mt19937, whose output the standard fixes; turning them into ranges is done here rather than by
// std::uniform_*_distribution, whose results differ between standard libraries, so a seed plays the
// same game on every platform.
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
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
    }
    // [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        return min + (max - min) * Value();
    }
    // [0, 1]
    float Value() { return static_cast<float>(gen_()) / static_cast<float>(std::mt19937::max()); }

    // Unbiased in [0, span), span > 0: Lemire's multiply-and-reject ("Fast Random Integer Generation in
    // an Interval", 2019), drawing a second word only for the few values that would bias the result.
    std::uint32_t Below(std::uint32_t span) {
        std::uint64_t product = std::uint64_t{gen_()} * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = std::uint64_t{gen_()} * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    std::mt19937 gen_;
};

}  // namespace fw
