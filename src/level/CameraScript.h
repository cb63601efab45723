// Points the orbit camera rig at the wolf the level switched on: follows it, looks at its "aim"
// point, and orbits at the distance the wolf table gives that wolf (the bigger ones further away).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/OrbitCameraRig.h"

class CameraScript : public fw::Component {
public:
    fw::Handle<fw::OrbitCameraRig> camera;

    void Start() override;
};
