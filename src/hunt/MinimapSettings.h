// Settings of the minimap kit: the radar shows every navigation element within `radarRadius` metres of
// the player. Levels write the radius at set-up; the rest are the kit's own choices.
#pragma once

#include "engine/Component.h"

namespace fw {

class MinimapSettings : public Component {
public:
    float radarRadius = 50;  // metres, > 0
    float radarZoom = 1;
    bool rotateWithPlayer = true;
};

}  // namespace fw
