// Where the widgets of active objects stand in the window. Screen widgets are laid out on the
// 1280x720 reference canvas, scaled uniformly to fit the window (the canvas widens or heightens to the
// window's shape, so edge anchors stay on the window's edges). Widgets under a WorldCanvas stand at
// their canvas object's projected position, `pixelsPerMetre` widget pixels to a metre.
//
// Each widget is placed by its own RectLayout inside its parent rectangle: that of the nearest ancestor
// carrying a widget (the first widget on it), else the canvas. With stretched anchors (min != max on an
// axis) `size` adds to the anchors' span, as in mainstream engines.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace fw {

class Engine;
class Object;
class Widget;
struct CameraView;

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

// Window pixels, origin at the top left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct PlacedWidget {
    Widget* widget;
    ScreenRect rect;
    float scale;     // window pixels per widget pixel (fonts scale with it)
    bool hittable;   // world canvases without a camera to resolve taps are not
};

// Window pixels per reference pixel for a window of this size.
float CanvasScale(float windowWidth, float windowHeight);

// Visible widgets in drawing order: world canvases first (they are part of the world), then the screen
// canvas by UiLayer sorting order and within one order in hierarchy order, later ones on top.
void LayoutWidgets(const Engine& engine, const CameraView& view, std::vector<PlacedWidget>& out);

// The widget a pointer at `point` acts on: the topmost hittable widget under it (texts let pointers
// through, as labels do), resolved to the nearest Button, Slider, Scrollbar or InputField on its object
// or an ancestor. Null when there is none.
Widget* PointerTarget(const std::vector<PlacedWidget>& placed, Vec2 point);
// Where `widget` was placed, or null.
const PlacedWidget* FindPlaced(const std::vector<PlacedWidget>& placed, const Widget* widget);

}  // namespace fw
