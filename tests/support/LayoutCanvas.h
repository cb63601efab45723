// The window's UI laid out as a frame would lay it out, with nothing drawn: for the tests of input,
// which act on where the widgets and the window's cards stand. Needs no display and no video subsystem
// (an open window would keep a game controller's events from the tests).
#pragma once

#include <vector>

#include "desktop/CameraView.h"
#include "desktop/ui/UiFrame.h"

namespace fw::testing {

class LayoutCanvas {
public:
    LayoutCanvas(int width, int height)
        : width_(static_cast<float>(width)), height_(static_cast<float>(height)) {}

    void Draw(const Engine& engine, const PointerState& pointer = {}) {
        frame_.pointer = pointer;
        LayoutUiFrame(engine, ViewOf(engine, width_, height_), width_, height_, frame_);
    }
    const std::vector<PlacedWidget>& placed() const { return frame_.placed; }
    const OverlayFrame& overlays() const { return frame_.overlays; }

private:
    float width_, height_;
    UiFrame frame_;
};

}  // namespace fw::testing
