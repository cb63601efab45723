// A point light at its object, adding to the sun and the ambient light within `range` metres (falling
// off to nothing there). The renderer uses the few nearest the camera.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class Light : public Listed<Light> {
public:
    Color color{1.0f, 0.8f, 0.55f, 1};
    float intensity = 1;
    float range = 8;
};

}  // namespace fw
