// A fixture with a GL ES 3.0 context on SDL's offscreen driver (EGL, no display server needed). When no
// context can be made the test is skipped with the reason, unless FANGWOOD_REQUIRE_GL is set (CI sets
// it), in which case it fails.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/gl/GlContext.h"
#include "support/PinGlDriver.h"

namespace fw::testing {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 200;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string why;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = SDL_GetError();
        } else {
            sdl_ = true;
            gl::RequestContext();
            window_ =
                SDL_CreateWindow("gl test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!window_)
                why = SDL_GetError();
            else
                context_ = gl::Context::Create(window_, why);
        }
        if (context_) return PinGlDriver();
        if (std::getenv("FANGWOOD_REQUIRE_GL")) FAIL() << "no offscreen GL context: " << why;
        GTEST_SKIP() << "no offscreen GL context (" << why
                     << "); set SDL_VIDEODRIVER=offscreen with Mesa's EGL";
    }
    void TearDown() override {
        context_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    gl::Context& context() { return *context_; }
    SDL_Window* window() { return window_; }

private:
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<gl::Context> context_;
};

}  // namespace fw::testing
