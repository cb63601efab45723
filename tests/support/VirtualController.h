// A game controller made by SDL's virtual joystick driver, for the desktop input tests. Its events come
// through SDL's queue like a plugged-in pad's; Pump() hands them to `handle`.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace fw::testing {

class VirtualController {
public:
    VirtualController() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Test pad";
        d.userdata = this;
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualController*>(self);
            ++pad->rumbles;
            pad->lastRumble = {low, high};
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index_, 0) << SDL_GetError();
    }
    ~VirtualController() {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Sets a button (SDL_GameControllerButton) or an axis (SDL_GameControllerAxis, -32768..32767).
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(Joystick(), button, down ? 1 : 0); }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(Joystick(), axis, value); }
    void Unplug() {
        if (index_ < 0) return;
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    // Delivers what SDL queued for the controllers (and nothing else).
    static void Pump(const std::function<void(const SDL_Event&)>& handle) {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
            handle(e);
    }

    int rumbles = 0;
    struct {
        Uint16 low = 0, high = 0;
    } lastRumble;

private:
    SDL_Joystick* Joystick() {
        if (!joystick_ && index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
        return joystick_;
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace fw::testing
