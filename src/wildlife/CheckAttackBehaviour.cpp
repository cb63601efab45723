/*
 * A tagged animal entering the jaws takes its damage first; only then do the wolf's WolfBite and
 * the animal's HitReaction hear of it, because the reaction is chosen by the health that is left.
 */
#include "wildlife/CheckAttackBehaviour.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "hunt/WolfBite.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HitReaction.h"

void CheckAttackBehaviour::OnTriggerEnter(fw::Collider& other) {
    if (other.tag() != AiBehaviour::kAnimalTag) return;
    Enemy = other.object().GetHandle();
    auto* animal = other.object().GetComponent<AiBehaviour>();
    if (!animal) {
        fw::Log::Debug(other.object().name + " is tagged Enemy but is no hunted animal");
        return;
    }
    // Read before the damage, since afterwards a killing bite and a bite on a carcass would look
    // the same.
    const bool alive = !animal->dead && animal->currentHealth > 0;
    animal->GetDamage(animal->getHealthDamage);
    if (!alive) return;  // a carcass's bite has no weight
    fw::Object* wolf = object().parent();
    if (auto* bite = wolf ? wolf->GetComponent<fw::WolfBite>() : nullptr) bite->Landed();
    if (auto* impact = other.object().GetComponent<HitReaction>())
        impact->Struck(wolf ? wolf->position() : object().position(), animal->currentHealth > 0,
                       animal->currentHealth <= 0);
}
