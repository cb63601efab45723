/*
 * Merges the input of several sources into one command per frame. Between frames the feeding
 * methods update per-source state, add up drag and scroll, and note press and release edges.
 * Sample combines all this into `command_` and clears the sums and edges, while held buttons and
 * stick positions stay until their source changes them. Take then marks presses in that command as
 * used.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

std::size_t Index(InputSource s) { return static_cast<std::size_t>(s); }

}  // namespace

Vec2 ClampStick(Vec2 s) {
    // A NaN or infinite axis counts as centred, so it cannot spread into the sums in Sample.
    s.x = std::isfinite(s.x) ? std::clamp(s.x, -1.0f, 1.0f) : 0;
    s.y = std::isfinite(s.y) ? std::clamp(s.y, -1.0f, 1.0f) : 0;
    const float len = std::sqrt(s.x * s.x + s.y * s.y);
    // Keeps the direction: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    return len > 1 ? Vec2{s.x / len, s.y / len} : s;
}

// Edges come from all sources together: with a key and a controller button both holding Jump, only
// the first down and the last up are noted.
void InputActions::SetHeld(InputSource source, Action action, bool held) {
    std::uint32_t& mine = held_[Index(source)];
    const std::uint32_t bit = Bit(action);
    if (((mine & bit) != 0) == held) return;
    std::uint32_t any = 0;
    for (std::uint32_t h : held_) any |= h;
    mine ^= bit;
    std::uint32_t after = 0;
    for (std::uint32_t h : held_) after |= h;
    if (!(any & bit) && (after & bit)) downs_ |= bit;
    if ((any & bit) && !(after & bit)) ups_ |= bit;
}

void InputActions::Tap(InputSource source, Action action) {
    SetHeld(source, action, true);
    SetHeld(source, action, false);
}

void InputActions::SetMove(InputSource source, Vec2 stick) { move_[Index(source)] = ClampStick(stick); }

void InputActions::AddLookDrag(Vec2 pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
    drag_.x += pixels.x;
    drag_.y += pixels.y;
}

void InputActions::AddScroll(float notches) {
    if (std::isfinite(notches)) scroll_ += notches;
}

void InputActions::SetLookStick(InputSource source, Vec2 stick) {
    lookStick_[Index(source)] = ClampStick(stick);
}

void InputActions::ReleaseAll(InputSource source) {
    // Goes through SetHeld so that a release edge is noted only where no other source still holds
    // the action.
    for (int a = 0; a < kActionCount; ++a) SetHeld(source, static_cast<Action>(a), false);
    move_[Index(source)] = {};
    lookStick_[Index(source)] = {};
}

void InputActions::Sample(float dt) {
    std::uint32_t held = 0;
    Vec2 move, stick;
    for (std::size_t s = 0; s < held_.size(); ++s) {
        held |= held_[s];
        move = {move.x + move_[s].x, move.y + move_[s].y};
        stick = {stick.x + lookStick_[s].x, stick.y + lookStick_[s].y};
    }
    stick = ClampStick(stick);
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0;
    command_.move = ClampStick(move);
    // Drags turn the view by how far they went, sticks by how long they are held over.
    command_.look = {drag_.x * dragDegreesPerPixel + stick.x * stickDegreesPerSecond * dt,
                     -drag_.y * dragDegreesPerPixel + stick.y * stickDegreesPerSecond * dt};
    drag_ = {};
    command_.scroll = scroll_;
    scroll_ = 0;
    command_.held_ = held;
    command_.pressed_ = downs_ | (held & ~lastHeld_);
    // An action let go and pressed again within the frame reads as pressed and held, not released;
    // a tap reads as both pressed and released.
    command_.released_ = (ups_ | (lastHeld_ & ~held)) & ~held;
    command_.taken_ = 0;
    downs_ = ups_ = 0;
    lastHeld_ = held;
}

// The press itself stays visible through pressed(); only untaken() turns false, until the next
// Sample.
bool InputActions::Take(Action action) {
    if (!command_.untaken(action)) return false;
    command_.taken_ |= Bit(action);
    return true;
}

}  // namespace fw
