#include "level/FillImageOverTime.h"

#include "engine/Engine.h"

void FillImageOverTime::OnEnabled() {
    if (imageToFill) imageToFill->SetFillAmount(0);
    currentFillValue = 0;
    timeElapsed = 0;
}

void FillImageOverTime::Update() {
    const float dt = engine().time.deltaTime;
    // Each blend steps from the value shown, so repeating it in frames where no game time passed
    // would still creep towards the end while the game stands still.
    if (dt <= 0) return;
    timeElapsed += dt;
    if (timeElapsed < transitionTime) {
        currentFillValue += (fillValue - currentFillValue) * (timeElapsed / transitionTime);
        if (imageToFill) imageToFill->SetFillAmount(currentFillValue);
        return;
    }
    if (imageToFill) imageToFill->SetFillAmount(fillValue);
    SetEnabled(false);
}
