// A camera: the object's transform is the eye, looking along its forward axis. The desktop front end
// draws through the one tagged "MainCamera"; headless runs only use its orientation.
#pragma once

#include "engine/Registry.h"

namespace fw {

// Enabled cameras on active objects are in engine().registries.Of<Camera>().
class Camera : public Listed<Camera> {
public:
    float fieldOfViewDeg = 60;  // vertical
    float nearClip = 0.1f;      // metres
    float farClip = 1000;       // metres
};

}  // namespace fw
