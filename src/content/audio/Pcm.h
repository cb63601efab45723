// Sound made by code: mono 16-bit samples at one rate, and the small DSP pieces the recipes share.
#pragma once

#include <cstdint>
#include <vector>

namespace fw::content {

struct Pcm {
    static constexpr int kRate = 44100;
    std::vector<std::int16_t> samples;
    bool loop = false;  // made to repeat seamlessly
    float seconds() const { return static_cast<float>(samples.size()) / kRate; }
};

// Builds a Pcm from float samples in −1..1 (clipped), peak-normalised to `peak` when it is > 0.
Pcm ToPcm(const std::vector<float>& in, float peak, bool loop);

// A small deterministic noise source, so the same recipe always sounds the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {  // −1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; `cutoffHz` may change per sample.
class LowPass {
public:
    float Step(float in, float cutoffHz);

private:
    float y_ = 0;
};

// Attack/decay envelope, 0..1, at sample `i` of `total`.
float Envelope(int i, int total, float attackSeconds, float releaseSeconds);

}  // namespace fw::content
