/*
 * Merges the engine's input with presses and stick written by others, and holds a press until it
 * is taken.
 */
#include "hunt/InputReader.h"

#include <utility>

#include "engine/Engine.h"

namespace fw {

void InputReader::SetStick(Vec2 s) { stick_ = ClampStick(s); }

Vec2 InputReader::stick() const {
    if (!isActiveAndEnabled()) return {};
    const Vec2 asked = engine().input.command().move;
    return ClampStick({stick_.x + asked.x, stick_.y + asked.y});
}

void InputReader::PressJump() {
    if (isActiveAndEnabled()) jump_ = true;
}

void InputReader::PressBite() {
    if (isActiveAndEnabled()) bite_ = true;
}

bool InputReader::TakeJump() {
    const bool pressed = std::exchange(jump_, false);
    // The engine's press is taken first, even when `pressed` is set; the other order would skip
    // Take and leave a second jump for the next call.
    return isActiveAndEnabled() && (engine().input.Take(Action::Jump) || pressed);
}

bool InputReader::TakeBite() {
    const bool pressed = std::exchange(bite_, false);
    return isActiveAndEnabled() && (engine().input.Take(Action::Bite) || pressed);
}

void InputReader::OnDisabled() {
    stick_ = {};
    jump_ = false;
    bite_ = false;
}

}  // namespace fw
