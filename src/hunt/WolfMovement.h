// Moves the wolf over the ground from its input reader. The stick drives it at up to `speed`, turning
// it to face where it goes at `turnSpeed`; it runs the way it faces, slower while it still turns (it
// turns on the spot when asked to go the other way). A jump leaves the ground at `jumpSpeed` and
// `gravity` brings it back.
// The stick is read relative to the view's heading as it was when the stick went down (or changed to
// another of its eight directions, as a key does), turned since only by the player's own look: a view
// that swings after the wolf does not swing its way, so a held key never overshoots. The ground is the
// current navigation mesh when there is one, so the wolf cannot leave it or walk through obstacles; without
// one it is the plane at the wolf's starting height. Where a terrain is current (TerrainSurface) the wolf
// stands at its height. Plays the "Run", "Idle" and "Jump" clips of an Animation on the wolf when it has
// them.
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
    float turnSpeed = 270;  // degrees per second: a quarter turn in a third of a second
    float jumpSpeed = 6;    // metres per second, upward
    float gravity = 20;     // metres per second squared
    // Stick directions follow this object's heading (the camera); world axes when unset.
    ObjectHandle view;

    bool grounded() const { return grounded_; }

    void Start() override;
    void Update() override;

private:
    Vec3 StickDirection();
    float GroundUnder(Vec3& position) const;
    void PlayClip(const char* name);

    mutable Handle<InputReader> reader_;
    Handle<Animation> animation_;
    float planeY_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = true;
    int heldOctant_ = -1;  // of the stick, -1 when let go
    float frameYaw_ = 0;   // the view's heading the stick is read in
};

}  // namespace fw
