#pragma once

#include "engine/SceneEvent.h"
#include "engine/ui/Widget.h"

namespace fw {

// Scroll position of a list, 0 (start) to 1 (end).
class Scrollbar : public Widget {
public:
    SceneEventT<float> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v) {
        float c = Clamp01(v);
        if (c == value_) return;
        value_ = c;
        onValueChanged.Invoke(value_);
    }

private:
    float value_ = 0;
};

}  // namespace fw
