// Fills an image to `fillValue` over `transitionTime` seconds of game time each time it is shown.
// Each frame blends from the value already shown, so the fill moves fast first and eases out; it
// lands exactly on `fillValue` and then switches itself off. Stands still while the game is paused.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

class FillImageOverTime : public fw::Component {
public:
    fw::Handle<fw::Image> imageToFill;
    float fillValue = 1;       // 0..1
    float transitionTime = 1;  // scaled seconds

    void OnEnabled() override;
    void Update() override;

private:
    float currentFillValue = 0;
    float timeElapsed = 0;
};
