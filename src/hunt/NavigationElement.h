// A thing the minimap kit tracks: its marker on the radar and its indicator at the screen edge (an
// on-screen icon over it, an off-screen arrow icon when it is out of view). A disabled element leaves
// the radar and the indicators.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace fw {

class NavigationElement : public Component {
public:
    struct RadarMarker {
        std::shared_ptr<const Sprite> icon;
        Color iconColor;
    };
    struct Indicator {
        std::shared_ptr<const Sprite> onScreenIcon;
        std::shared_ptr<const Sprite> offScreenIcon;
        Color iconColor;
    };

    RadarMarker radar;
    Indicator indicator;

    bool shown() const { return isActiveAndEnabled(); }
};

}  // namespace fw
