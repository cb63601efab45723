// Eating that looks like eating, on a hunted animal: once its carcass is eaten (its eat zone closed by
// the eat, Gamemanager::WasEaten), the wolf steps up to the carcass and puts its head to it over
// `approachSeconds`, and the carcass shrinks into the ground over `consumeSeconds` and is gone (the
// animal's object deactivated), as it would be after a revive.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

class Feast : public fw::Component {
public:
    float approachSeconds = 0.35f;  // scaled
    float consumeSeconds = 2.6f;    // scaled, about the eat's own bar and sounds
    float headReach = 1.1f;         // metres from the carcass's centre to the wolf's when eating

    bool eating() const { return eating_; }

    void Update() override;

private:
    fw::Sequence Eat();
    bool wasOpen_ = false;
    bool eating_ = false;
};
