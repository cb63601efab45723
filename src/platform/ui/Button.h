#pragma once

#include <memory>

#include "platform/SceneEvent.h"
#include "platform/ui/Widget.h"

namespace fw {

// A tappable button. The click event is held by reference so that two buttons can share one.
class Button : public Widget {
public:
    bool interactable = true;
    std::shared_ptr<SceneEvent> onClick = std::make_shared<SceneEvent>();

    // Fires the click event; does nothing on an inactive, disabled or non-interactable button.
    bool Tap() {
        if (!interactable || !isActiveAndEnabled()) return false;
        auto event = onClick;  // the click may replace or destroy this button
        if (event) event->Invoke();
        return true;
    }
};

}  // namespace fw
