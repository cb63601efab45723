#pragma once

#include <algorithm>

#include "engine/SceneEvent.h"
#include "engine/ui/Widget.h"

namespace fw {

// A value within [minValue, maxValue]. Setting it notifies the listeners only when the clamped value
// actually changes, so restoring a stored value settles instead of echoing.
class Slider : public Widget {
public:
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    SceneEventT<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) {
        float c = Clamp(v);
        if (c == value_) return;
        value_ = c;
        onValueChanged.Invoke(value_);
    }
    void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
    // Normalized position, as a drag from a window or a bot gives it.
    void Drag(float fraction) {
        if (interactable && isActiveAndEnabled())
            SetValue(minValue + (maxValue - minValue) * Clamp01(fraction));
    }

private:
    float Clamp(float v) const {
        return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    }
    float value_ = 0;
};

}  // namespace fw
