// On the wolf's bite volume: an animal's collider (tag "Enemy") entering it takes that animal's own
// damage per bite. Other tags are ignored.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class CheckAttackBehaviour : public fw::Component {
public:
    void OnTriggerEnter(fw::Collider& other) override;

private:
    fw::ObjectHandle Enemy;  // the animal bitten last
};
