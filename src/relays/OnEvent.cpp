/*
 * Forwards enabling, disabling and trigger callbacks straight to the matching scene events.
 */
#include "relays/OnEvent.h"

void OnEvent::OnEnabled() { onEnable.Invoke(); }

void OnEvent::OnDisabled() { onDisable.Invoke(); }

void OnEvent::OnTriggerEnter(fw::Collider&) { onTriggerEnter.Invoke(); }

void OnEvent::OnTriggerExit(fw::Collider&) { onTriggerExit.Invoke(); }
