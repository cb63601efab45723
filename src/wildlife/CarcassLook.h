// Lays a killed animal's look down: once the AiBehaviour on its object is dead, its body shape turns
// from standing to lying on its side on the ground and the head drops beside it. Only the look changes;
// the animal's colliders and eat zone stay where they are.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ShapeRenderer.h"

class AiBehaviour;

class CarcassLook : public fw::Component {
public:
    fw::Handle<fw::ShapeRenderer> body;  // a box: width, height, length
    fw::ObjectHandle head;

    bool lying() const { return lying_; }

    void LateUpdate() override;

private:
    bool lying_ = false;
    fw::Handle<AiBehaviour> ai_;  // found once, not every frame
};
