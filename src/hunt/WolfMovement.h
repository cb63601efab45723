// Moves the wolf over the ground from its input reader. The stick drives it at up to `speed`, turning
// it to face where it goes at `turnSpeed`; a jump leaves the ground at `jumpSpeed` and `gravity` brings
// it back. The ground is the current navigation mesh when there is one, so the wolf cannot leave it or
// walk through obstacles; without one it is the plane at the wolf's starting height. Where a terrain is
// current (TerrainSurface) the wolf stands at its height.
// Plays the "Run", "Idle" and "Jump" clips of an Animation on the wolf when it has them.
#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "hunt/InputReader.h"

namespace fw {

class Object;

class WolfMovement : public Component {
public:
    float speed = 6;        // metres per second at full deflection
    float turnSpeed = 540;  // degrees per second
    float jumpSpeed = 6;    // metres per second, upward
    float gravity = 20;     // metres per second squared
    // Stick directions follow this object's heading (the camera); world axes when unset.
    ObjectHandle view;

    bool grounded() const { return grounded_; }

    void Start() override;
    void Update() override;

private:
    Vec3 StickDirection() const;
    float GroundUnder(Vec3& position) const;
    void PlayClip(const char* name);

    mutable Handle<InputReader> reader_;
    Handle<Animation> animation_;
    float planeY_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = true;
};

}  // namespace fw
