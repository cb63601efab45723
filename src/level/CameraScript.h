// Points the orbit camera rig at the wolf the level switched on: follows it, looks at its "aim"
// point, and keeps the bigger wolves (every index but 0) further away.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/OrbitCameraRig.h"

class CameraScript : public fw::Component {
public:
    static constexpr float kNearRadius = 3;  // middle orbit for wolf 0
    static constexpr float kFarRadius = 5;   // middle orbit for every other wolf

    fw::Handle<fw::OrbitCameraRig> camera;

    void Start() override;
};
