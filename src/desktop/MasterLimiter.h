// The master bus's last stage: a headroom cut, then a look-ahead peak limiter that keeps every sample
// at or below the ceiling. The signal is delayed by the look-ahead, and the gain ramps down in time for
// every sample waiting in the delay, so it has come down before a peak arrives rather than clipping it
// (no flat tops); it recovers over `releaseSeconds`.
#pragma once

#include <cstddef>
#include <vector>

namespace fw {

class MasterLimiter {
public:
    static constexpr float kHeadroomDb = -4;  // the mix's own level: loud moments stay clear of the ceiling
    static constexpr float kCeilingDb = -1.5f;

    explicit MasterLimiter(int rate, float lookAheadSeconds = 0.0015f, float releaseSeconds = 0.15f);

    // Interleaved stereo, in place.
    void Process(float* stereo, int frames);
    // The gain the limiter applies now, on top of the headroom (1: none).
    float reduction() const { return gain_; }

    static float FromDb(float db);

private:
    float headroom_, ceiling_;
    std::size_t lookAhead_;
    float release_;
    float gain_ = 1;
    std::vector<float> delay_;  // lookAhead_ frames, stereo
    std::vector<float> wants_;  // the gain each of them asks for
    std::size_t at_ = 0;        // the oldest, next out
};

}  // namespace fw
