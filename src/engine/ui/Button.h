#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/SceneEvent.h"
#include "engine/ui/Widget.h"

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

// Taps the button on the first active object named `name`, as a window click or a bot would.
// False when there is no such button or it ignores the tap.
inline bool TapButton(Engine& engine, const std::string& name) {
    Object* o = engine.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Tap();
}

}  // namespace fw
