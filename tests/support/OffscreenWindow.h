// What the GL test fixtures share: a hidden window for a GL ES 3.0 context on SDL's offscreen driver
// (EGL, no display server), and the picture read back from it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/gl/GlContext.h"
#include "desktop/gl/Targets.h"

namespace fw::testing {

struct Rgb {
    int r, g, b;
};

class OffscreenWindow {
public:
    OffscreenWindow(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = SDL_GetError();
            return;
        }
        sdl_ = true;
        gl::RequestContext();
        window_ = SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) why = SDL_GetError();
    }
    ~OffscreenWindow() {
        if (window_) SDL_DestroyWindow(window_);
        if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    SDL_Window* get() const { return window_; }
    std::string why;

private:
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
};

// The default framebuffer's pixels after a frame, rows top first.
class ReadBack {
public:
    ReadBack(int width, int height) : width_(width), height_(height) {}

    void Read() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        pixels_ = gl::ReadRgba(0, 0, width_, height_);
    }
    Rgb Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {-1, -1, -1};
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The mean colour of the square of `half` pixels either side of (x, y).
    Rgb Mean(int x, int y, int half = 2) const {
        int r = 0, g = 0, b = 0, n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) {
                const Rgb p = Pixel(i, j);
                if (p.r < 0) continue;
                r += p.r, g += p.g, b += p.b, ++n;
            }
        return n ? Rgb{r / n, g / n, b / n} : Rgb{-1, -1, -1};
    }
    // Pixels of the rectangle [x0, x1) x [y0, y1) for which `pick` holds.
    template <class Pick>
    int CountWhere(Pick pick, int x0, int x1, int y0 = 0, int y1 = -1) const {
        if (y1 < 0) y1 = height_;
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) n += pick(Pixel(x, y));
        return n;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace fw::testing
