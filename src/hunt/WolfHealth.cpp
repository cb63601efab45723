/*
 * Adds up the damage taken and derives health from it, so a change to `maxHealth` shows at once.
 */
#include "hunt/WolfHealth.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "hunt/InputReader.h"

namespace fw {

float WolfHealth::health() const { return std::max(0.0f, maxHealth - damageTaken_); }

void WolfHealth::TakeDamage(float amount) {
    if (dead_ || !(amount > 0)) return;
    damageTaken_ += amount;
    if (health() > 0) return;
    // Set before the event, so damage dealt by a listener is ignored.
    dead_ = true;
    Log::Debug(object().name + " died");
    if (auto* reader = GetComponent<InputReader>()) reader->SetEnabled(false);
    onDeath.Invoke();
}

}  // namespace fw
