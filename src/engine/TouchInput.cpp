/*
 * Turns pointer events into a per-frame list of touches. The event methods only update entries in
 * `pointers_`; NextFrame walks those entries and rebuilds `frame_`, the list GetTouch reads.
 * Touches therefore stay the same between two NextFrame calls, however many events come in.
 */
#include "engine/TouchInput.h"

#include <algorithm>

#include "engine/Engine.h"

namespace fw {

// Skips lifted and cancelled entries, so an id pressed again before its Ended frame gets a second
// entry of its own.
PointerTouchInput::Pointer* PointerTouchInput::FindLive(int pointerId) {
    for (auto& p : pointers_)
        if (p.id == pointerId && !p.lifted && !p.canceled) return &p;
    return nullptr;
}

void PointerTouchInput::PointerDown(int pointerId, Vec2 position) {
    if (Pointer* p = FindLive(pointerId)) {
        p->position = position;  // a repeated down (lost up event) is just a move
        return;
    }
    pointers_.push_back({pointerId, position, position});
}

void PointerTouchInput::PointerMove(int pointerId, Vec2 position) {
    if (Pointer* p = FindLive(pointerId)) p->position = position;
}

void PointerTouchInput::PointerUp(int pointerId, Vec2 position) {
    if (Pointer* p = FindLive(pointerId)) {
        p->position = position;
        p->lifted = true;
    }
}

void PointerTouchInput::PointerCancel(int pointerId) {
    if (Pointer* p = FindLive(pointerId)) p->canceled = true;
}

void PointerTouchInput::NextFrame() {
    // Goes first: an entry marked gone in the previous call has had its one Ended or Canceled
    // frame.
    std::erase_if(pointers_, [](const Pointer& p) { return p.gone; });
    frame_.clear();
    for (auto& p : pointers_) {
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        if (!p.reported) {
            // A tap that went down and up between two frames still shows Began, then Ended.
            t.phase = TouchPhase::Began;
            p.reported = true;
        } else {
            // Measured from the last reported position, so several moves in one frame add up: x 10
            // to 14 to 13 gives 3.
            t.deltaPosition = {p.position.x - p.framePosition.x, p.position.y - p.framePosition.y};
            if (p.canceled || p.lifted) {
                t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                p.gone = true;
            } else {
                bool moved = t.deltaPosition.x != 0 || t.deltaPosition.y != 0;
                t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        // Set on the Began frame too, which gives the next frame's delta its starting point.
        p.framePosition = p.position;
        frame_.push_back(t);
    }
}

Touch PointerTouchInput::GetTouch(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < frame_.size()
               ? frame_[static_cast<std::size_t>(index)]
               : Touch{};
}

TouchInput& Touches() { return InstalledOr<NullTouchInput>(&Services::touch); }

}  // namespace fw
