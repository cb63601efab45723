// One frame in flight: a fence set after each present is waited on before the next frame is queued, so
// a software rasteriser never has a second frame piled up behind one it has not finished.
#pragma once

#include "desktop/gl/Gl.h"

namespace fw::gl {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Before queuing a frame: until the last one is drawn (a driver that never signals is given up on).
    void Wait();
    // After presenting. The queued frame is flushed as well: presenting an offscreen surface flushes
    // nothing, and a software rasteriser would then sit idle until the next frame waits.
    void Mark();

private:
    GLsync fence_ = nullptr;
};

}  // namespace fw::gl
