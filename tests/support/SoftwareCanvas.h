// A window stand-in for the desktop tests: SDL's software renderer drawing into a memory surface whose
// pixels a test reads back. Needs no display.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/FrameRenderer.h"
#include "support/GlCanvas.h"

namespace fw::testing {

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (renderer_) frame_ = std::make_unique<FrameRenderer>(renderer_);
    }
    ~SoftwareCanvas() {
        frame_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return frame_ != nullptr; }
    void Draw(const Engine& engine, const PointerState& pointer = {}) { frame_->Draw(engine, pointer); }
    const std::vector<PlacedWidget>& placed() const { return frame_->placed(); }
    const OverlayFrame& overlays() const { return frame_->overlays(); }

    Rgb Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    int width() const { return surface_->w; }
    // Pixels in the column range [x0, x1) for which `pick` holds.
    template <class Pick>
    int CountWhere(Pick pick, int x0, int x1) const {
        int n = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = x0; x < x1; ++x) n += pick(Pixel(x, y));
        return n;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace fw::testing
