// A canvas placed in the world (health bars over animals) rather than over the screen. Taps on its
// widgets are resolved through `worldCamera`; with none set they cannot be hit. Out of the box it is a
// sign in the world, `pixelsPerMetre` of its units to a metre, growing as the eye comes near; with
// `screenScale` above 0 it keeps one size on screen (its units the screen canvas's, times that), as a
// marker does. Beyond `maxDistance` metres from the eye (0: no limit) and behind it, it does not show.
#pragma once

#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace fw {

class WorldCanvas : public Listed<WorldCanvas> {
public:
    Handle<Camera> worldCamera;
    float pixelsPerMetre = 100;
    float screenScale = 0;
    float maxDistance = 0;
};

}  // namespace fw
