/*
 * Draws a prize by weight, then turns the wheel so that it stops there. The result is fixed when
 * the spin starts; Update only eases the angle towards it, and Finish sets the end angle and
 * reports the prize.
 */
#include "hunt/PrizeWheel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace fw {

int PrizeWheel::PickByWeight() {
    long long total = 0;
    for (const auto& s : segments) total += s.weight > 0 ? s.weight : 0;
    if (total <= 0 || total > 0x7fffffff) return -1;
    // Weights 1, 0, 3 total 4: roll 0 picks segment 0, rolls 1 to 3 pick segment 2. Weights of
    // zero or less never win.
    int roll = engine().random.Range(0, static_cast<int>(total));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        int w = segments[i].weight > 0 ? segments[i].weight : 0;
        if (roll < w) return static_cast<int>(i);
        roll -= w;
    }
    return -1;
}

bool PrizeWheel::StartSpin() {
    if (spinning_) return false;
    int prize = PickByWeight();
    if (prize < 0) return false;
    const double width = 360.0 / static_cast<double>(segments.size());
    // Rest somewhere inside the segment, not on its edge, so the pointer plainly shows the prize.
    const double inside = (0.1 + 0.8 * engine().random.Value()) * width;
    const double rest = std::fmod(720.0 - (prize * width + inside), 360.0);
    const double now = std::fmod(angle_, 360.0);
    from_ = now;
    // Four segments, prize 1 and 45 degrees inside give a rest of 225; from 100 with 5 full turns
    // the end is 100 + 1800 + 125 = 2025, which is 225 again.
    to_ = now + 360.0 * (fullTurns > 0 ? fullTurns : 0) + std::fmod(rest - now + 360.0, 360.0);
    angle_ = now;
    elapsed_ = 0;
    pending_ = prize;
    spinning_ = true;
    // With no duration the spin ends here, so listeners run before StartSpin returns.
    if (spinSeconds <= 0) Update();
    return true;
}

float PrizeWheel::angleDeg() const { return static_cast<float>(std::fmod(angle_, 360.0)); }

int PrizeWheel::SegmentAt(float angle) const {
    if (segments.empty()) return -1;
    const double n = static_cast<double>(segments.size());
    double underPointer = std::fmod(360.0 - std::fmod(static_cast<double>(angle), 360.0) + 360.0, 360.0);
    int i = static_cast<int>(underPointer / (360.0 / n));
    return i < static_cast<int>(segments.size()) ? i : static_cast<int>(segments.size()) - 1;
}

void PrizeWheel::Apply() {
    object().localRotation = Quat::AngleAxis(-static_cast<float>(std::fmod(angle_, 360.0)), {0, 0, 1});
}

bool PrizeWheel::Finish() {
    if (!spinning_) return false;
    angle_ = to_;
    Apply();
    // Cleared before the listeners run, so one of them can start the next spin.
    spinning_ = false;
    lastPrize_ = pending_;
    onSpinEnded.Invoke(lastPrize_);
    return true;
}

void PrizeWheel::Update() {
    if (!spinning_) return;
    elapsed_ += engine().time.deltaTime;
    float t = spinSeconds > 0 ? elapsed_ / spinSeconds : 1.0f;
    if (t >= 1) {
        Finish();
        return;
    }
    // Fast at first, then slowing: at half the time 1 - 0.125 = 87.5% of the way is done.
    const double eased = 1.0 - std::pow(1.0 - t, 3.0);
    angle_ = from_ + (to_ - from_) * eased;
    Apply();
}

}  // namespace fw
