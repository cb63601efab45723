// Touch turntable for a display model: it turns on its own while no finger is down, and a horizontal
// drag of the first finger turns it about the world's vertical axis instead.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TouchInput.h"

class Rotation : public fw::Component {
public:
    fw::Vec3 rotation;  // automatic turn per axis, degrees per second before `speed`
    float speed = 1;
    fw::Touch touch;                 // the first touch as read in the last frame with a finger down
    fw::Quat rotaionY;               // the drag turn applied in the last drag frame
    float rotaionTouchSpeed = 0.1f;  // degrees per pixel of horizontal drag

    void Update() override;
};
