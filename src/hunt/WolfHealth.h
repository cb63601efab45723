// The wolf's health. Damage takes it down to 0; at 0 the wolf dies, once: its input reader is switched
// off and `onDeath` fires (the level wires it to its revive offer).
#pragma once

#include "engine/Component.h"
#include "engine/SceneEvent.h"

namespace fw {

class WolfHealth : public Component {
public:
    float maxHealth = 100;
    SceneEvent onDeath;

    float health() const;
    bool dead() const { return dead_; }
    // Ignored once dead, and for amounts that are not positive.
    void TakeDamage(float amount);

private:
    float damageTaken_ = 0;
    bool dead_ = false;
};

}  // namespace fw
