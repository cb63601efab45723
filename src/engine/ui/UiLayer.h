// Draw order of a part of the screen canvas. An active object carrying a UiLayer draws its subtree (its
// own widgets and all its descendants') over every part of a lower `sortingOrder`, and pointers reach it
// first, as pop-up panels and loading overlays need whatever their place in the hierarchy. The canvas
// itself is order 0; within one order the hierarchy order holds. World canvases ignore it.
#pragma once

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace fw {

class UiLayer : public Listed<UiLayer> {
public:
    int sortingOrder = 0;
};

}  // namespace fw
