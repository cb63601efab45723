#include "desktop/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace fw {

float MasterLimiter::FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

MasterLimiter::MasterLimiter(int rate, float lookAheadSeconds, float releaseSeconds)
    : headroom_(FromDb(kHeadroomDb)),
      ceiling_(FromDb(kCeilingDb)),
      lookAhead_(
          std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(rate) * lookAheadSeconds))),
      release_(1 - std::exp(-1.0f / (static_cast<float>(rate) * releaseSeconds))),
      delay_(lookAhead_ * 2, 0.0f),
      wants_(lookAhead_, 1.0f) {}

void MasterLimiter::Process(float* stereo, int frames) {
    const std::size_t n = lookAhead_;
    for (int i = 0; i < frames; ++i) {
        float* s = stereo + 2 * i;
        const float l = std::isfinite(s[0]) ? s[0] * headroom_ : 0.0f;
        const float r = std::isfinite(s[1]) ? s[1] * headroom_ : 0.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float want = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The steepest straight ramp that reaches every waiting sample's gain by the time it leaves: the
        // oldest leaves now, the one in k places in k steps, the new one in n.
        float cut = 0, lowest = want;
        auto need = [&](float w, std::size_t steps) {
            lowest = std::min(lowest, w);
            if (w < gain_) cut = std::max(cut, (gain_ - w) / static_cast<float>(steps + 1));
        };
        for (std::size_t k = 0; k < n; ++k) need(wants_[(at_ + k) % n], k);
        need(want, n);
        gain_ = cut > 0 ? gain_ - cut : std::min(gain_ + (1 - gain_) * release_, lowest);

        s[0] = delay_[2 * at_] * gain_;
        s[1] = delay_[2 * at_ + 1] * gain_;
        delay_[2 * at_] = l;
        delay_[2 * at_ + 1] = r;
        wants_[at_] = want;
        at_ = (at_ + 1) % n;
    }
}

}  // namespace fw
