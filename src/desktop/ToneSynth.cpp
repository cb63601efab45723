/*
 * Sums decaying sine tones sample by sample: Start queues a voice, and Render advances the queued
 * voices and drops those that have run out.
 */
#include "desktop/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kAttackSamples = ToneSynth::kSampleRate / 200;  // 5 ms, so a tone starts without a click
}  // namespace

void ToneSynth::Start(float frequencyHz, float seconds, float gain) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(gain > 0) || !(seconds > 0) || !(frequencyHz > 0)) return;
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    int total = std::max(1, static_cast<int>(seconds * kSampleRate));
    voices_.push_back({0, kTwoPi * frequencyHz / kSampleRate, total, total, std::min(gain, 1.0f)});
}

void ToneSynth::Render(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.0f);
    for (Voice& v : voices_) {
        for (int i = 0; i < frames && v.left > 0; ++i, --v.left) {
            int done = v.total - v.left;
            float attack = std::min(1.0f, static_cast<float>(done) / kAttackSamples);
            // Squared in the sum below, so halfway through a tone the level is down to 0.25.
            float decay = static_cast<float>(v.left) / static_cast<float>(v.total);
            out[i] += v.gain * attack * decay * decay * static_cast<float>(std::sin(v.phase));
            // Wrapping keeps the phase small, so the sine loses no precision over a long tone.
            v.phase = std::fmod(v.phase + v.step, kTwoPi);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.left <= 0; });
    // Clamped after mixing, since several voices can add up beyond 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace fw
