/*
 * Limits and latches the player's input as it arrives and hides it unless the reader is active and
 * enabled; a jump or bite press stays set until it is taken or the reader is disabled.
 */
#include "engine/kit/InputReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fw {

void InputReader::SetStick(Vec2 s) {
    s.x = std::clamp(s.x, -1.0f, 1.0f);
    s.y = std::clamp(s.y, -1.0f, 1.0f);
    float len = std::sqrt(s.x * s.x + s.y * s.y);
    if (len > 1) s = {s.x / len, s.y / len};
    stick_ = s;
}

Vec2 InputReader::stick() const { return isActiveAndEnabled() ? stick_ : Vec2{}; }

void InputReader::PressJump() {
    if (isActiveAndEnabled()) jump_ = true;
}

void InputReader::PressBite() {
    if (isActiveAndEnabled()) bite_ = true;
}

// The press is cleared before the state is tested, so a refused one cannot fire later.
bool InputReader::TakeJump() { return std::exchange(jump_, false) && isActiveAndEnabled(); }

bool InputReader::TakeBite() { return std::exchange(bite_, false) && isActiveAndEnabled(); }

void InputReader::OnDisabled() {
    stick_ = {};
    jump_ = false;
    bite_ = false;
}

}  // namespace fw
