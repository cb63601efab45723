// A window stand-in for the tests of the whole GL frame (world passes and UI): a hidden window on SDL's
// offscreen driver with the game's GlFrame, the picture read back after each Draw, and where a world
// point landed in it. Without a context `ok()` is false; REQUIRE_GL_CANVAS skips (or, with
// FANGWOOD_REQUIRE_GL, fails) the test then.
#pragma once

#include <memory>
#include <string>

#include "desktop/GlFrame.h"
#include "support/GlCanvas.h"
#include "support/OffscreenWindow.h"

namespace fw::testing {

class FrameCanvas : public ReadBack {
public:
    FrameCanvas(int width, int height) : ReadBack(width, height), window_(width, height) {
        why_ = window_.why;
        if (window_.get()) frame_ = GlFrame::Create(window_.get(), why_);
        if (frame_) PinGlDriver();
    }
    ~FrameCanvas() { frame_.reset(); }

    bool ok() const { return frame_ != nullptr; }
    const std::string& why() const { return why_; }
    GlFrame& frame() { return *frame_; }
    const RenderStats& stats() const { return frame_->world().stats(); }

    // Presents and draws, as the window does after a step.
    void Draw(Engine& engine) {
        engine.Present();
        frame_->Render(engine, {});
        Read();
        frame_->Swap();
    }
    // Where a world point showed in the last frame (window pixels, y down); false behind the eye.
    bool Where(Vec3 world, int& x, int& y) const {
        Vec3 ndc;
        if (!ProjectPoint(frame_->world().eye().viewProjection, world, ndc)) return false;
        x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width()));
        y = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height()));
        return true;
    }
    Rgb At(Vec3 world, int half = 2) const {
        int x = 0, y = 0;
        return Where(world, x, y) ? Mean(x, y, half) : Rgb{-1, -1, -1};
    }

private:
    OffscreenWindow window_;
    std::string why_;
    std::unique_ptr<GlFrame> frame_;
};

}  // namespace fw::testing
