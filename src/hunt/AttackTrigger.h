// The kit's attack trigger, placed on each animal. The animal switches it on while the wolf is in reach
// and off for the one frame in which a bite starts; being on does not hurt. Switched on again within
// `rearmGap` of being switched off, it lunges: `onLunge` fires (the wind-up a player can react to),
// and after `windUp` its hit volume (a trigger collider, normally on a child object so that its tag stays
// apart from the animal's own) is armed for `window`. A collider tagged `targetTag` inside the volume
// then makes the WolfHealth on or above that collider's object take `damage`, once, and `onLanded`
// fires; a window that closes on nothing fires `onMissed`. Switching it off cuts a lunge short.
// `landed` counts the bites that hurt.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneEvent.h"

namespace fw {

class Collider;

class AttackTrigger : public Component {
public:
    float damage = 10;
    std::string targetTag = "Animal";
    Handle<Collider> hitVolume;  // when unset: the first trigger collider below this object
    float windUp = 0.45f;        // scaled seconds from the lunge's start to the jaws closing
    float window = 0.15f;        // scaled seconds the jaws stay armed
    float rearmGap = 0.25f;      // scaled seconds off that still count as a bite's start
    SceneEvent onLunge, onLanded, onMissed;

    void OnCreated() override;
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

    int landed() const { return landed_; }
    // From the lunge's start until its jaws open again.
    bool lunging() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, WindUp, Jaws };
    void Bind();
    void Arm(bool on);
    void OnHit(Collider& other);
    Handle<Collider> bound_;
    int landed_ = 0;
    Phase phase_ = Phase::Idle;
    float phaseLeft_ = 0;
    int landedBefore_ = 0;
    bool wasOn_ = false;  // it had been on before its last switching off
    double offAt_ = 0;
};

}  // namespace fw
