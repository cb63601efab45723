// A tiny synthesiser for the desktop's sound: short sine tones with a quick attack and a decay, mixed
// into mono float samples. Not thread-safe: the audio device locks around it.
#pragma once

#include <vector>

namespace fw {

class ToneSynth {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMaxVoices = 16;  // the oldest tone gives way beyond this

    // `gain` 0..1 is the peak amplitude; non-positive gains or lengths start nothing.
    void Start(float frequencyHz, float seconds, float gain);
    // Overwrites `out` with the next `frames` samples, each within -1..1.
    void Render(float* out, int frames);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        double phase;
        double step;  // radians per sample
        int left;     // samples to go
        int total;
        float gain;
    };
    std::vector<Voice> voices_;
};

}  // namespace fw
