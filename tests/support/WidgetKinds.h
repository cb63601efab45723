// What the layout tests ask of a laid-out widget: whether a player can press it, and which UI layer
// (sorting order) draws it.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/Widget.h"

namespace fw::testing {

inline bool IsControl(const Widget* w) {
    if (auto* b = dynamic_cast<const Button*>(w)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(w)) return s->interactable;
    return dynamic_cast<const Scrollbar*>(w) || dynamic_cast<const InputField*>(w);
}

inline int LayerOf(const Widget* w) {
    for (const Object* o = &w->object(); o; o = o->parent())
        if (auto* l = o->GetComponent<UiLayer>(); l && l->isActiveAndEnabled()) return l->sortingOrder;
    return 0;
}

}  // namespace fw::testing
