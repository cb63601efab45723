// Touches on the screen, as a component reads them during a frame: how many fingers are down and, for
// each, its phase and its movement since the previous frame. Positions are in screen pixels, origin at
// the bottom left, x to the right and y up. Components reach the installed front through fw::Touches().
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace fw {

enum class TouchPhase {
    Began,       // the finger went down since the previous frame
    Moved,       // it moved since the previous frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted since the previous frame (reported for one frame)
    Canceled,    // the system took it away (reported for one frame)
};

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // pixels moved since the previous frame; zero on Began
    TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
public:
    virtual ~TouchInput() = default;
    virtual int touchCount() const = 0;
    // Touches in the order their fingers went down; an index outside 0..touchCount()-1 reads a default
    // Touch rather than failing.
    virtual Touch GetTouch(int index) const = 0;
};

class NullTouchInput : public TouchInput {
public:
    int touchCount() const override { return 0; }
    Touch GetTouch(int) const override { return {}; }
};

// The real front: a window feeds pointer events as they arrive (the mouse as one pointer, each finger of
// a touch screen as another) and calls NextFrame() once before each engine step, which turns the events
// since the last call into that frame's touches.
class PointerTouchInput : public TouchInput {
public:
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);  // ignored for a pointer that is not down
    void PointerUp(int pointerId, Vec2 position);
    void PointerCancel(int pointerId);
    void NextFrame();

    int touchCount() const override { return static_cast<int>(frame_.size()); }
    Touch GetTouch(int index) const override;

private:
    struct Pointer {
        int id;
        Vec2 position;          // latest fed position
        Vec2 framePosition;     // position reported in the last frame
        bool reported = false;  // has appeared in a frame
        bool lifted = false;
        bool canceled = false;
        bool gone = false;  // its Ended/Canceled frame was shown; dropped at the next frame
    };
    Pointer* FindLive(int pointerId);
    std::vector<Pointer> pointers_;
    std::vector<Touch> frame_;
};

// Test double: a test states the frame's touches outright.
class ScriptedTouchInput : public TouchInput {
public:
    std::vector<Touch> touches;
    int touchCount() const override { return static_cast<int>(touches.size()); }
    Touch GetTouch(int index) const override {
        return index >= 0 && static_cast<std::size_t>(index) < touches.size()
                   ? touches[static_cast<std::size_t>(index)]
                   : Touch{};
    }
};

// The installed front (engine().services.touch), or a process-wide NullTouchInput when none is.
TouchInput& Touches();

}  // namespace fw
