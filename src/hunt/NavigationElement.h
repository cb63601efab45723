// A thing the minimap kit tracks: its marker on the radar (MinimapRadar draws it while the element is
// enabled) and its indicator, the icons ScreenIndicators shows over it while it is in view and, out of
// view, an arrow on the screen's edge. A disabled element leaves the radar and the screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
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

    // Every element under the engine's roots, inactive ones too, for the HUD to keep and look at each frame.
    static std::vector<Handle<NavigationElement>> All(Engine& engine);
};

inline std::vector<Handle<NavigationElement>> NavigationElement::All(Engine& engine) {
    std::vector<Handle<NavigationElement>> all;
    for (auto& root : engine.roots())
        for (NavigationElement* e : root->GetComponentsInChildren<NavigationElement>(true))
            all.push_back(e->HandleTo<NavigationElement>());
    return all;
}

}  // namespace fw
