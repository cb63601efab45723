/*
 * Runs a lunge as a timed sequence: a quick off and on starts the wind-up, Update counts it down
 * and arms the hit volume, and OnHit, called by the collider, raises `landed_`. The next Update
 * compares that count with its value at arming to report a bite or a miss.
 */
#include "hunt/AttackTrigger.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "hunt/WolfHealth.h"

namespace fw {

void AttackTrigger::OnCreated() {
    Bind();
    Arm(false);
}

// Again here, for a volume assigned after the component was created.
void AttackTrigger::Start() {
    if (phase_ != Phase::Jaws) Arm(false);
}

void AttackTrigger::OnEnabled() {
    // With a gap of 0.25, off at 10.00 and on at 10.02 lunges; on at 10.50 does not, nor does the
    // first switching on.
    if (!wasOn_ || engine().time.time - offAt_ > rearmGap) return;
    phase_ = Phase::WindUp;
    phaseLeft_ = windUp;
    onLunge.Invoke();
}

void AttackTrigger::OnDisabled() {
    Arm(false);
    phase_ = Phase::Idle;
    wasOn_ = true;
    offAt_ = engine().time.time;
}

void AttackTrigger::Update() {
    if (phase_ == Phase::Idle) return;
    phaseLeft_ -= engine().time.deltaTime;
    if (phase_ == Phase::WindUp) {
        if (phaseLeft_ > 0) return;
        phase_ = Phase::Jaws;
        phaseLeft_ = window;
        landedBefore_ = landed_;
        Arm(true);  // the physics steps of the next frames report the wolf inside
        return;
    }
    // Checked before the time, so a bite in the window's last frame still counts as landed.
    const bool bit = landed_ != landedBefore_;
    if (!bit && phaseLeft_ > 0) return;
    Arm(false);
    phase_ = Phase::Idle;
    (bit ? onLanded : onMissed).Invoke();
}

void AttackTrigger::Bind() {
    if (!hitVolume) {
        for (auto& child : object().children())
            for (auto* c : child->GetComponentsInChildren<Collider>(true))
                if (c->isTrigger && !hitVolume) hitVolume = c->HandleTo<Collider>();
    }
    Collider* volume = hitVolume.Get();
    // Arm calls this each time; without `bound_` OnHit would be registered again and again.
    if (!volume || bound_ == volume) return;
    volume->onTriggerEnter.AddCall(*this, &AttackTrigger::OnHit);
    bound_ = hitVolume;
}

void AttackTrigger::Arm(bool on) {
    Bind();
    if (Collider* volume = hitVolume.Get()) volume->SetEnabled(on);
}

void AttackTrigger::OnHit(Collider& other) {
    if (!isActiveAndEnabled() || phase_ != Phase::Jaws || landed_ != landedBefore_ ||
        other.tag() != targetTag)
        return;
    // Without a WolfHealth nothing is counted, and the window stays open for another collider.
    if (auto* health = other.object().GetComponentInParent<WolfHealth>()) {
        Log::Debug(object().name + " bit " + other.object().name);
        health->TakeDamage(damage);
        ++landed_;
    }
}

}  // namespace fw
