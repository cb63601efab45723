// What the UI draws and the pointer acts on in one frame: the widgets where the layout put them, the
// window's own layers, and the pointer's state for highlights. Built once per frame before drawing;
// input reads the same placements the picture shows.
#pragma once

#include <string>
#include <vector>

#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"

namespace fw {

class Engine;
class Widget;
class InputField;
struct CameraView;

// What the pointer and keyboard do to the widgets, for highlights and the field being typed into.
struct PointerState {
    const Widget* hovered = nullptr;
    const Widget* pressed = nullptr;
    const Widget* focused = nullptr;  // moved to by keys or a controller, drawn with a ring
    const InputField* editing = nullptr;
    std::string editText;
    std::string overlayHovered, overlayPressed;  // ids of the card's buttons
};

struct UiFrame {
    float width = 0, height = 0;       // the window it was laid out for, in the pixels of its rectangles
    double seconds = 0;                // the engine's unscaled time, for the painter's motion
    std::vector<PlacedWidget> placed;  // drawing order: world canvases, then the screen by layer
    OverlayFrame overlays;
    PointerState pointer;
};

// Lays out the overlays and the widgets of a `width` x `height` window (the screen canvas clear of
// the banner's band) into `frame`, keeping its pointer state.
void LayoutUiFrame(const Engine& engine, const CameraView& view, float width, float height, UiFrame& frame);

}  // namespace fw
