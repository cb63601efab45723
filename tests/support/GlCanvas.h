// A window stand-in for the desktop tests that draw the UI: a hidden window on SDL's offscreen driver
// with a GL ES 3.0 context, cleared to a colour that stands in for the world, the UI pass over it, and
// the picture read back after each Draw. Without a context `ok()` is false with the reason in `why()`;
// REQUIRE_GL_CANVAS skips the test then, or fails it where FANGWOOD_REQUIRE_GL is set (CI).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/gl/GlContext.h"
#include "desktop/gl/Targets.h"
#include "desktop/ui/UiPass.h"
#include "support/OffscreenWindow.h"
#include "support/PinGlDriver.h"

#define REQUIRE_GL_CANVAS(canvas)                                                             \
    do {                                                                                      \
        if ((canvas).ok()) break;                                                             \
        if (std::getenv("FANGWOOD_REQUIRE_GL")) FAIL() << "no GL canvas: " << (canvas).why(); \
        GTEST_SKIP() << "no GL canvas: " << (canvas).why();                                   \
    } while (false)

namespace fw::testing {

class GlCanvas : public ReadBack {
public:
    GlCanvas(int width, int height) : ReadBack(width, height), window_(width, height) {
        why_ = window_.why;
        if (!window_.get()) return;
        context_ = gl::Context::Create(window_.get(), why_);
        if (!context_) return;
        PinGlDriver();
        pass_ = std::make_unique<ui::UiPass>();
        if (!pass_->Init()) why_ = "the UI pass did not start (see the error log)";
    }
    ~GlCanvas() {
        pass_.reset();  // its GL names go while the context lives
        context_.reset();
    }
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool ok() const { return context_ && pass_ && pass_->ready(); }
    const std::string& why() const { return why_; }

    // One frame: the UI of `engine` is laid out (with or without GL), then, with GL, `world` fills the
    // window and the UI is drawn over it.
    void Draw(const Engine& engine, const PointerState& pointer = {},
              Color world = {0.05f, 0.05f, 0.06f, 1}) {
        const float w = static_cast<float>(width()), h = static_cast<float>(height());
        frame_.pointer = pointer;
        LayoutUiFrame(engine, ViewOf(engine, w, h), w, h, frame_);
        if (!ok()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width(), height());
        glClearColor(world.r, world.g, world.b, world.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass_->Draw(frame_, width(), height());
        Read();
    }

    const std::vector<PlacedWidget>& placed() const { return frame_.placed; }
    const OverlayFrame& overlays() const { return frame_.overlays; }
    ui::UiPass& pass() { return *pass_; }

private:
    OffscreenWindow window_;
    std::string why_;
    std::unique_ptr<gl::Context> context_;
    std::unique_ptr<ui::UiPass> pass_;
    UiFrame frame_;
};

}  // namespace fw::testing
