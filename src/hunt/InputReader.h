// The wolf kit's input reader: what the player asks of the wolf this frame. It reads the frame's move
// action and the Jump and Bite presses no bound button took (engine().input), on top of what the HUD's
// buttons, a bot or a test write into it; the wolf's movement and bite read it. A disabled reader
// reads as no input and drops presses, so the level can lock the controls.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

// Enabled readers on active objects are in engine().registries.Of<InputReader>().
class InputReader : public Listed<InputReader> {
public:
    // Stick deflection: x to the right, y forward; each axis -1..1, length clamped to 1. It adds to the
    // frame's move action, the sum clamped alike.
    void SetStick(Vec2 stick);
    Vec2 stick() const;

    // Presses wait until the wolf takes them (once each), so a tap between two frames is not lost.
    void PressJump();
    void PressBite();
    bool TakeJump();
    bool TakeBite();

    void OnDisabled() override;

private:
    Vec2 stick_;
    bool jump_ = false;
    bool bite_ = false;
};

}  // namespace fw
