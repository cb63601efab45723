#include "hunt/AttackTrigger.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "hunt/WolfHealth.h"

namespace fw {

void AttackTrigger::OnCreated() {
    Bind();
    Arm(enabled());
}

// Again here, for a volume assigned after the component was created.
void AttackTrigger::Start() { Arm(true); }

void AttackTrigger::OnEnabled() { Arm(true); }

void AttackTrigger::OnDisabled() { Arm(false); }

void AttackTrigger::Bind() {
    if (!hitVolume) {
        for (auto& child : object().children())
            for (auto* c : child->GetComponentsInChildren<Collider>(true))
                if (c->isTrigger && !hitVolume) hitVolume = c->HandleTo<Collider>();
    }
    Collider* volume = hitVolume.Get();
    if (!volume || bound_ == volume) return;
    volume->onTriggerEnter.AddCall(*this, &AttackTrigger::OnHit);
    bound_ = hitVolume;
}

void AttackTrigger::Arm(bool on) {
    Bind();
    if (Collider* volume = hitVolume.Get()) volume->SetEnabled(on);
}

void AttackTrigger::OnHit(Collider& other) {
    if (!isActiveAndEnabled() || other.tag() != targetTag) return;
    if (auto* health = other.object().GetComponentInParent<WolfHealth>()) {
        Log::Debug(object().name + " bit " + other.object().name);
        health->TakeDamage(damage);
        ++landed_;
    }
}

}  // namespace fw
