#include "desktop/gl/FrameFence.h"

namespace fw::gl {
namespace {

// Long enough for any real frame; a driver that never signals must not hang the game.
constexpr GLuint64 kFenceTimeoutNs = 1'000'000'000;

}  // namespace

FrameFence::~FrameFence() {
    if (fence_) glDeleteSync(fence_);
}

void FrameFence::Wait() {
    if (!fence_) return;
    glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
    glDeleteSync(fence_);
    fence_ = nullptr;
}

void FrameFence::Mark() {
    // A browser presents at its own pace, one frame per animation frame, so frames cannot pile up; and
    // WebGL allows no client wait longer than zero, which would only spin the page's one thread.
#ifndef __EMSCRIPTEN__
    if (fence_) glDeleteSync(fence_);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
#endif
}

}  // namespace fw::gl
