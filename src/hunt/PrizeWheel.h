// The prize-wheel kit: a wheel of weighted prize segments that, asked to spin, picks its prize by weight
// from engine().random, turns for `spinSeconds` of scaled time with an ease-out and reports the prize
// through `onSpinEnded`. What a prize pays is the game's business; the kit only turns and tells.
//
// Geometry: the pointer stands at the top; segment i covers the wheel angles [i, i + 1) × 360 / n,
// counted clockwise from the pointer when the wheel stands at 0. The wheel turns clockwise and its
// object's local rotation about Z follows the turn, so a renderer can draw it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace fw {

struct PrizeSegment {
    int coins = 0;   // the prize; the kit only reports it
    int weight = 1;  // relative chance; 0 or less never wins
};

class PrizeWheel : public Component {
public:
    std::vector<PrizeSegment> segments;
    float spinSeconds = 4.0f;      // scaled seconds from start to rest
    int fullTurns = 5;             // whole turns before settling on the prize
    SceneEventT<int> onSpinEnded;  // index of the segment won

    // False, changing nothing, while a spin runs or when no segment can win.
    bool StartSpin();
    // Ends a running spin at once, at rest on its prize, and reports it; false when none runs.
    bool Finish();
    bool spinning() const { return spinning_; }
    float angleDeg() const;  // 0 to 360, clockwise
    int lastPrize() const { return lastPrize_; }
    // The segment the running spin will stop on, decided when it started; -1 when none runs.
    int comingPrize() const { return spinning_ ? pending_ : -1; }
    // The segment under the pointer when the wheel stands at `angle` degrees; -1 without segments.
    int SegmentAt(float angle) const;

    void Update() override;

private:
    int PickByWeight();
    void Apply();
    double angle_ = 0;  // unwrapped, degrees
    double from_ = 0;
    double to_ = 0;
    float elapsed_ = 0;
    int pending_ = -1;
    int lastPrize_ = -1;
    bool spinning_ = false;
};

}  // namespace fw
