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
#include "support/PinGlDriver.h"

#define REQUIRE_GL_CANVAS(canvas)                                                             \
    do {                                                                                      \
        if ((canvas).ok()) break;                                                             \
        if (std::getenv("FANGWOOD_REQUIRE_GL")) FAIL() << "no GL canvas: " << (canvas).why(); \
        GTEST_SKIP() << "no GL canvas: " << (canvas).why();                                   \
    } while (false)

namespace fw::testing {

struct Rgb {
    int r, g, b;
};

class GlCanvas {
public:
    GlCanvas(int width, int height) : width_(width), height_(height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why_ = SDL_GetError();
            return;
        }
        sdl_ = true;
        gl::RequestContext();
        window_ = SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            why_ = SDL_GetError();
            return;
        }
        context_ = gl::Context::Create(window_, why_);
        if (!context_) return;
        PinGlDriver();
        pass_ = std::make_unique<ui::UiPass>();
        if (!pass_->Init()) why_ = "the UI pass did not start (see the error log)";
    }
    ~GlCanvas() {
        pass_.reset();  // its GL names go while the context lives
        context_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool ok() const { return context_ && pass_ && pass_->ready(); }
    const std::string& why() const { return why_; }

    // One frame: the UI of `engine` is laid out (with or without GL), then, with GL, `world` fills the
    // window and the UI is drawn over it.
    void Draw(const Engine& engine, const PointerState& pointer = {},
              Color world = {0.05f, 0.05f, 0.06f, 1}) {
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        frame_.pointer = pointer;
        LayoutUiFrame(engine, ViewOf(engine, w, h), w, h, frame_);
        if (!ok()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glClearColor(world.r, world.g, world.b, world.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass_->Draw(frame_, width_, height_);
        pixels_ = gl::ReadRgba(0, 0, width_, height_);
    }

    const std::vector<PlacedWidget>& placed() const { return frame_.placed; }
    const OverlayFrame& overlays() const { return frame_.overlays; }
    ui::UiPass& pass() { return *pass_; }

    Rgb Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {-1, -1, -1};
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2]};
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) for which `pick` holds.
    template <class Pick>
    int CountWhere(Pick pick, int x0, int x1, int y0 = 0, int y1 = -1) const {
        if (y1 < 0) y1 = height_;
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) n += pick(Pixel(x, y));
        return n;
    }

private:
    int width_, height_;
    std::string why_;
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<gl::Context> context_;
    std::unique_ptr<ui::UiPass> pass_;
    UiFrame frame_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace fw::testing
