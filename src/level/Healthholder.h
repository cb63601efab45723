// Keeps a world-space bar (an animal's health bar) parallel to the screen: each frame, after the
// camera has moved, the bar takes the main camera's forward and up directions.
// The camera rig must update before the bars (earlier in the scene) for the bar to use this frame's
// camera; otherwise it trails by one frame.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class Healthholder : public fw::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    fw::Handle<fw::Camera> _camera;
};
