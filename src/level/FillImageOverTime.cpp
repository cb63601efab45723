#include "level/FillImageOverTime.h"

#include "platform/Engine.h"

void FillImageOverTime::OnEnabled() {
    if (imageToFill) imageToFill->SetFillAmount(0);
    currentFillValue = 0;
    timeElapsed = 0;
}

void FillImageOverTime::Update() {
    timeElapsed += engine().time.deltaTime;
    if (timeElapsed < transitionTime) {
        currentFillValue += (fillValue - currentFillValue) * (timeElapsed / transitionTime);
        if (imageToFill) imageToFill->SetFillAmount(currentFillValue);
        return;
    }
    if (imageToFill) imageToFill->SetFillAmount(fillValue);
    SetEnabled(false);
}
