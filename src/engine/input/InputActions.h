// What the player asks of the game, by action rather than by device. Sources (the window's keyboard,
// mouse, controllers and touch screen, a bot, a test) feed it as their events arrive; the engine samples
// it once at the start of each frame into an InputCommand that game code reads all frame long
// (engine().input.command()), so every device drives the same actions and headless runs can drive them
// too. Buttons the screens bind to actions (ActionBinding.h) take the presses first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace fw {

enum class Action : std::uint8_t {
    Jump,
    Bite,
    Eat,
    Back,  // leaves a pop-up or a screen; in a level, pauses it
    Pause,
    Confirm,  // the focused button, else the screen's main one
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
};
inline constexpr int kActionCount = 10;

// Each source keeps its own held state, so letting go of a key does not release a controller button
// that holds the same action.
enum class InputSource : std::uint8_t { Keyboard, Mouse, Controller, Touch, Script };
inline constexpr int kInputSourceCount = 5;

struct InputCommand {
    Vec2 move;         // x to the right, y forward; length at most 1
    Vec2 look;         // orbit asked for this frame, degrees: x turns the view to the right, y raises it
    float scroll = 0;  // wheel notches this frame: positive away from the player (up), negative toward

    bool held(Action a) const { return (held_ >> Bit(a)) & 1u; }
    // Went down since the previous frame (a tap shorter than a frame included).
    bool pressed(Action a) const { return (pressed_ >> Bit(a)) & 1u; }
    bool released(Action a) const { return (released_ >> Bit(a)) & 1u; }
    // Pressed this frame and not yet taken by a button or a reader; the first taker wins.
    bool untaken(Action a) const { return pressed(a) && !((taken_ >> Bit(a)) & 1u); }

private:
    friend class InputActions;
    static unsigned Bit(Action a) { return static_cast<unsigned>(a); }
    std::uint32_t held_ = 0, pressed_ = 0, released_ = 0, taken_ = 0;
};

class InputActions {
public:
    // How far the view turns: per pixel of a drag, and per second at full deflection of a stick.
    float dragDegreesPerPixel = 0.25f;
    float stickDegreesPerSecond = 150;
    // The button keyboard and controller navigation rest on (ActionBinding.h), empty when none.
    Handle<Component> focus;
    // Where a button shows (its centre, y up; false when it does not), so that navigation goes by
    // direction; a window sets it from its layout. Unset, navigation steps through hierarchy order.
    std::function<bool(const Component& button, Vec2& centre)> screenCentre;

    // ---- Sources, between frames
    void SetHeld(InputSource source, Action action, bool held);
    // A press and release at once, as a tap on a button.
    void Tap(InputSource source, Action action);
    void SetMove(InputSource source, Vec2 stick);
    // Pixels dragged across the view since the last call (x right, y down, as windows count them).
    void AddLookDrag(Vec2 pixels);
    // Wheel notches turned since the last call, positive up.
    void AddScroll(float notches);
    // A look stick's deflection, -1..1 on each axis (y up).
    void SetLookStick(InputSource source, Vec2 stick);
    // Lets go of everything the source holds (a window that lost focus, a controller unplugged).
    void ReleaseAll(InputSource source);

    // ---- Once per frame, by the engine before anything reads it
    void Sample(float unscaledDt);
    const InputCommand& command() const { return command_; }
    // Takes this frame's press of `action`: true for the first taker only.
    bool Take(Action action);
    // Drops this frame's move: a pop-up covers the play.
    void HoldStill() { command_.move = {}; }

private:
    static std::uint32_t Bit(Action a) { return 1u << static_cast<unsigned>(a); }
    std::array<std::uint32_t, kInputSourceCount> held_{};
    std::array<Vec2, kInputSourceCount> move_{}, lookStick_{};
    std::uint32_t downs_ = 0, ups_ = 0;  // edges since the last sample
    std::uint32_t lastHeld_ = 0;
    Vec2 drag_;
    float scroll_ = 0;
    InputCommand command_;
};

// Clamps each axis to -1..1 and the length to 1.
Vec2 ClampStick(Vec2 stick);

}  // namespace fw
