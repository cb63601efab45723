/*
 * Records size and time, then builds the overlays before the widgets, which need the overlay
 * canvas; KeepReviewClear comes last, taking both results, and `pointer` stays untouched.
 */
#include "desktop/ui/UiFrame.h"

#include "desktop/CameraView.h"
#include "engine/Engine.h"

namespace fw {

void LayoutUiFrame(const Engine& engine, const CameraView& view, float width, float height, UiFrame& frame) {
    frame.width = width;
    frame.height = height;
    frame.seconds = engine.time.unscaledTime;
    frame.overlays = BuildOverlays(engine, width, height);
    LayoutWidgets(engine, view, frame.overlays.canvas, frame.placed);
    KeepReviewClear(frame.overlays, frame.placed);
}

}  // namespace fw
