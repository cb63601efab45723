// Base of the UI widget models. Layout follows anchored rectangles: anchors are fractions (0..1) of the
// parent's rectangle, `position` is the offset of the pivot from the anchor point in pixels of a
// 1280x720 reference canvas, `size` the rectangle's size in those pixels.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{160, 40};
};

// Shown widgets are in engine().registries.Of<Widget>().
class Widget : public Listed<Widget> {
public:
    RectLayout rect;
};

}  // namespace fw
