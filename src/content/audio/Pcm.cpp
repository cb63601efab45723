/*
 * Final conversion to 16-bit samples, plus the filter and envelope that the synthesis code applies
 * sample by sample before it.
 */
#include "content/audio/Pcm.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace fw::content {

Pcm ToPcm(const std::vector<float>& in, float peak, bool loop) {
    float top = 0;
    for (float s : in) top = std::max(top, std::fabs(s));
    // Near-silent input keeps its level, which avoids dividing by almost zero; so does a peak of 0
    // or less.
    const float scale = peak > 0 && top > 1e-6f ? peak / top : 1.0f;
    Pcm out;
    out.loop = loop;
    out.samples.reserve(in.size());
    for (float s : in) {
        const float v = std::clamp(s * scale, -1.0f, 1.0f);
        out.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
    }
    return out;
}

float LowPass::Step(float in, float cutoffHz) {
    // The floor of 1 Hz keeps the factor above 0, and it stays below 1 at ordinary cutoffs, so the
    // output moves towards the input without overshooting.
    const float a = 1.0f - std::exp(-2.0f * kPi * std::max(cutoffHz, 1.0f) / Pcm::kRate);
    y_ += a * (in - y_);
    return y_;
}

float Envelope(int i, int total, float attackSeconds, float releaseSeconds) {
    const float t = static_cast<float>(i) / Pcm::kRate;
    const float left = static_cast<float>(total - i) / Pcm::kRate;
    float e = 1;
    if (attackSeconds > 0 && t < attackSeconds) e = t / attackSeconds;
    // Taking the smaller value lets attack and release overlap in a short note without a jump.
    if (releaseSeconds > 0 && left < releaseSeconds) e = std::min(e, std::max(left, 0.0f) / releaseSeconds);
    return e;
}

}  // namespace fw::content
