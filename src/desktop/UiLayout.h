// Where the widgets of active objects stand in the window. Screen widgets are laid out on the
// 1280x720 reference canvas, scaled uniformly to fit the window (the canvas widens or heightens to the
// window's shape, so edge anchors stay on the window's edges). Widgets under a WorldCanvas stand at
// their canvas object's projected position, `pixelsPerMetre` widget pixels to a metre.
//
// Each widget is placed by its own RectLayout inside its parent rectangle: that of the nearest ancestor
// carrying a widget (the first widget on it), else the canvas. With stretched anchors (min != max on an
// axis) `size` adds to the anchors' span, as in mainstream engines.
//
// A widget whose RectLayout was never set (it equals the defaults) gets a place of its own, so scenes
// built without layout stay usable. Inside a widget parent each such object takes an equal horizontal
// band of the parent, top to bottom (controls do so only in a parent that was laid out); anything else
// on the screen canvas takes the next cell of a grid filled in rows from the top left, the widgets of
// each panel (an object just under a root) starting a new row. Hidden objects keep their cells, so a
// panel that opens moves nothing else; rows shrink when there are more than the canvas holds. Every
// widget of one object shares its object's place.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace fw {

class Engine;
class Object;
class Widget;
struct CameraView;

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;
// Cells of the grid that places widgets without a layout, in reference pixels.
inline constexpr float kGridCellWidth = 230;
inline constexpr float kGridCellHeight = 52;
inline constexpr float kGridMargin = 12;

// Window pixels, origin at the top left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct PlacedWidget {
    Widget* widget;
    ScreenRect rect;
    float scale;    // window pixels per widget pixel (fonts scale with it)
    bool hittable;  // world canvases without a camera to resolve taps are not
};

// Window pixels per reference pixel for a window of this size.
float CanvasScale(float windowWidth, float windowHeight);

// Visible widgets in drawing order: world canvases first (they are part of the world), then the screen
// canvas by UiLayer sorting order and within one order in hierarchy order, later ones on top.
void LayoutWidgets(const Engine& engine, const CameraView& view, std::vector<PlacedWidget>& out);
// The same with the screen canvas fitted to `screenArea` (window pixels) instead of the whole window,
// which keeps a band clear (a banner's).
void LayoutWidgets(const Engine& engine, const CameraView& view, const ScreenRect& screenArea,
                   std::vector<PlacedWidget>& out);

// The widget a pointer at `point` acts on: the topmost hittable widget under it (texts let pointers
// through, as labels do), resolved to the nearest Button, Slider, Scrollbar or InputField on its object
// or an ancestor. Null when there is none.
Widget* PointerTarget(const std::vector<PlacedWidget>& placed, Vec2 point);
// Where `widget` was placed, or null.
const PlacedWidget* FindPlaced(const std::vector<PlacedWidget>& placed, const Widget* widget);

}  // namespace fw
