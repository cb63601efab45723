// The moving part of a scroll view: each frame, after the updates, the content widget's position follows
// its scroll bar from `start` (value 0) to `end` (value 1), so whatever hangs under the content moves
// with it. Reference pixels, as RectLayout. With either handle empty it does nothing. With a `viewport`,
// whatever hangs under the content's object shows only inside the viewport's rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Scrollbar.h"

namespace fw {

class ScrollContent : public Component {
public:
    Handle<Scrollbar> bar;
    Handle<Widget> content;
    Handle<Widget> viewport;
    Vec2 start, end;

    void LateUpdate() override {
        if (!bar || !content) return;
        const float t = bar->value();
        content->rect.position = {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    }
};

}  // namespace fw
