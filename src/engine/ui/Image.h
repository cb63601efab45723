#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace fw {

// A picture; `fillAmount` (0..1) shows that share of it, for bars and radial timers.
class Image : public Widget {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

private:
    float fillAmount_ = 1;
};

}  // namespace fw
