// Colliders: a shape on an object, taking its object's tag, position, rotation and scale. They do not
// push each other; they report trigger contacts and stop ray casts (Physics.h). A pair reports when at
// least one of the two is a trigger; two colliders on the same object never pair.
//
// Trigger contacts are found after each fixed step. Enter comes the first step two colliders overlap,
// exit the first step they no longer do. Disabling a collider (or its object) forgets its contacts
// without an exit, so one re-enabled while still overlapping reports enter again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneEvent.h"
#include "engine/physics/Shape.h"

namespace fw {

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // offset of the shape's centre, in the object's local space

    // Raised on this collider for each of its contacts, with the other collider, for a component that
    // watches a collider on another object. Components on the collider's own object get
    // OnTriggerEnter/OnTriggerExit as well (only those enabled and active).
    SceneEventT<Collider&> onTriggerEnter;
    SceneEventT<Collider&> onTriggerExit;

    const std::string& tag() const;
    virtual WorldShape worldShape() const = 0;
    std::uint32_t serial() const { return serial_; }

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    Collider();
    Vec3 WorldCenter() const;
    float MaxScale() const;

private:
    friend class PhysicsWorld;
    std::uint32_t serial_;
    int worldSlot_ = -1;                      // its place in the world's list, -1 when not in it
    std::vector<std::uint64_t> contactKeys_;  // the world's contacts it is part of
};

}  // namespace fw
