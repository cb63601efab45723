// The window's haptics: a heavy impact rumbles every open game controller; with none that can rumble
// (none plugged in, or one without motors), it shakes the camera a moment instead. Counts the pulses
// as the headless haptics does.
#pragma once

#include "engine/Haptics.h"

namespace fw {

class Engine;

class ControllerHaptics : public CountingHaptics {
public:
    static constexpr float kRumbleSeconds = 0.18f;
    static constexpr float kShakeMetres = 0.12f;

    explicit ControllerHaptics(Engine& engine) : engine_(engine) {}
    void HeavyImpact() override;

private:
    Engine& engine_;
};

}  // namespace fw
