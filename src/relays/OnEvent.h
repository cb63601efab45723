// Relays its object's enabling, disabling and trigger contacts to scene events. Every collider counts,
// whatever its tag, and none is passed on.
#pragma once

#include "engine/Component.h"
#include "engine/SceneEvent.h"

class OnEvent : public fw::Component {
public:
    fw::SceneEvent onEnable;
    fw::SceneEvent onDisable;
    fw::SceneEvent onTriggerEnter;
    fw::SceneEvent onTriggerExit;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(fw::Collider& other) override;
    void OnTriggerExit(fw::Collider& other) override;
};
