// A thing the minimap kit tracks: its marker on the radar (MinimapRadar draws it while the element is
// enabled). The indicator holds the icons an animal sets for an on-screen and an off-screen indicator;
// this game's HUD has only the radar, so nothing draws them. A disabled element leaves the radar.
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
