/*
 * Feeds the deflection of a held pointer to the move action and shifts the knob to match; an
 * inactive pad reads as centred.
 */
#include "engine/ui/StickPad.h"

#include "engine/Engine.h"

namespace fw {

void StickPad::Hold(Vec2 deflection) {
    deflection_ = isActiveAndEnabled() ? ClampStick(deflection) : Vec2{};
    engine().input.SetMove(InputSource::Touch, deflection_);
    if (Image* k = knob.Get()) k->rect.position = {deflection_.x * travel, deflection_.y * travel};
}

void StickPad::Release() {
    // Sends a zero move only after a real deflection, so disabling an idle pad leaves the touch
    // source alone.
    const bool was = deflection_.x != 0 || deflection_.y != 0;
    deflection_ = {};
    if (was) engine().input.SetMove(InputSource::Touch, {});
    if (Image* k = knob.Get()) k->rect.position = {};
}

}  // namespace fw
