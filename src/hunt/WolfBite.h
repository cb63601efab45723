// The wolf's bite. Each bite taken from the input reader (or a call to Bite) arms the bite volume, a
// trigger collider that carries the game's damage component, for `window` scaled seconds. A bite while
// armed is ignored. A bite aims: the nearest body tagged `aimTag` (its collider on) within `aimReach`
// and `aimConeDeg` either side of the wolf's heading turns the wolf to face it, and the wolf lunges
// toward it by up to `lungeMetres` over `lungeSeconds`, stopping `contactMetres` short of its centre, so
// a bite that looks right lands. Re-arming while an animal is already inside reports an enter again, so every
// bite can land on an animal the wolf is standing against.
#pragma once

#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneEvent.h"
#include "engine/Sequence.h"
#include "hunt/InputReader.h"

namespace fw {

class Collider;

class WolfBite : public Component {
public:
    float window = 0.3f;  // seconds the volume stays armed per bite
    std::string aimTag = "Enemy";
    float aimReach = 3.2f;  // metres from the wolf to the body's centre
    float aimConeDeg = 55;  // either side of the heading
    float lungeMetres = 0.8f;
    float lungeSeconds = 0.12f;
    float contactMetres = 1.3f;
    Handle<Collider> biteVolume;
    SceneEvent onBite;  // for the bite's sound
    SceneEvent onMiss;  // the window closed without a Landed report

    // The damage component reports a bite that reached an animal.
    void Landed() { landed_ = true; }

    void Bite();
    bool armed() const { return armed_; }

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDisabled() override;

    // The body a bite now would aim at, or null.
    Object* AimTarget() const;

private:
    Sequence ArmFor(float seconds);
    Sequence Lunge(Vec3 by);
    void Arm(bool on);
    Handle<InputReader> reader_;
    Handle<Animation> animation_;
    bool armed_ = false;
    bool landed_ = false;
};

}  // namespace fw
