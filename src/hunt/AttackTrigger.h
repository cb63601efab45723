// The kit's attack trigger, placed on each animal. While it is enabled its hit volume (a trigger
// collider, normally on a child object so that its tag stays apart from the animal's own) is armed, and
// a collider tagged `targetTag` entering the volume makes the WolfHealth on or above that collider's
// object take `damage`. Disabling it disarms the volume; enabling it while the wolf is inside reports
// an enter again at the next physics step, so each re-arming bites once. `landed` counts the bites that
// hurt, so the biter can tell a hit from a miss.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace fw {

class Collider;

class AttackTrigger : public Component {
public:
    float damage = 10;
    std::string targetTag = "Animal";
    Handle<Collider> hitVolume;  // when unset: the first trigger collider below this object

    void OnCreated() override;
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;

    int landed() const { return landed_; }

private:
    void Bind();
    void Arm(bool on);
    void OnHit(Collider& other);
    Handle<Collider> bound_;
    int landed_ = 0;
};

}  // namespace fw
