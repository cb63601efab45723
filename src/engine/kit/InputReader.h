// The wolf kit's input reader: what the player asks of the wolf this frame. The on-screen stick and
// buttons (or a bot, or a test) write it; the wolf's movement and bite read it. A disabled reader
// reads as no input and drops presses, so the level can lock the controls.
#pragma once

#include "engine/Registry.h"
#include "engine/Math.h"

namespace fw {

// Enabled readers on active objects are in engine().registries.Of<InputReader>().
class InputReader : public Listed<InputReader> {
public:
    // Stick deflection: x to the right, y forward; each axis -1..1, length clamped to 1.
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
