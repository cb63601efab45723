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
#include "support/OffscreenWindow.h"
#include "support/PinGlDriver.h"

namespace fw::testing {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 200;

    void SetUp() override {
        window_ = std::make_unique<OffscreenWindow>(kWidth, kHeight);
        std::string why = window_->why;
        if (window_->get()) context_ = gl::Context::Create(window_->get(), why);
        if (context_) return PinGlDriver();
        if (std::getenv("FANGWOOD_REQUIRE_GL")) FAIL() << "no offscreen GL context: " << why;
        GTEST_SKIP() << "no offscreen GL context (" << why
                     << "); set SDL_VIDEODRIVER=offscreen with Mesa's EGL";
    }
    void TearDown() override {
        context_.reset();
        window_.reset();
    }

    gl::Context& context() { return *context_; }

private:
    std::unique_ptr<OffscreenWindow> window_;
    std::unique_ptr<gl::Context> context_;
};

}  // namespace fw::testing
