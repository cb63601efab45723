// The on-screen stick of the play HUD. A pointer held on it steers: its offset from the pad's centre over
// half the pad's size is the stick's deflection (x right, y up), fed to the move action as the touch
// source; letting go centres it. `knob` (optional) follows the deflection, `travel` pixels at most.
#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace fw {

class StickPad : public Widget {
public:
    Handle<Image> knob;
    float travel = 50;

    void Hold(Vec2 deflection);
    void Release();
    Vec2 deflection() const { return deflection_; }
    void OnDisabled() override { Release(); }

private:
    Vec2 deflection_;
};

}  // namespace fw
