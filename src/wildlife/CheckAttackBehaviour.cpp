#include "wildlife/CheckAttackBehaviour.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "wildlife/AiBehaviour.h"

void CheckAttackBehaviour::OnTriggerEnter(fw::Collider& other) {
    if (other.tag() != AiBehaviour::kAnimalTag) return;
    Enemy = other.object().GetHandle();
    auto* animal = other.object().GetComponent<AiBehaviour>();
    if (!animal) {
        fw::Log::Debug(other.object().name + " is tagged Enemy but is no hunted animal");
        return;
    }
    animal->GetDamage(animal->getHealthDamage);
}
