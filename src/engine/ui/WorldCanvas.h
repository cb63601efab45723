// A canvas placed in the world (health bars over animals) rather than over the screen. Taps on its
// widgets are resolved through `worldCamera`; with none set they cannot be hit.
#pragma once

#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace fw {

class WorldCanvas : public Listed<WorldCanvas> {
public:
    Handle<Camera> worldCamera;
    float pixelsPerMetre = 100;
};

}  // namespace fw
