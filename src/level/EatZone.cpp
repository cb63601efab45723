#include "level/EatZone.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/Gamemanager.h"

void EatZone::OnTriggerEnter(fw::Collider& other) {
    if (other.tag() == kWolfTag) Offer();
}

void EatZone::OnTriggerExit(fw::Collider& other) {
    if (other.tag() == kWolfTag) Withdraw();
}

void EatZone::OnDisabled() { Withdraw(); }

void EatZone::Offer() {
    Gamemanager* gm = Gamemanager::instance.Get();
    fw::Button* button = gm ? gm->eatBtn.Get() : nullptr;
    if (!button) {
        fw::Log::Debug("EatZone: no eat button to offer");
        return;
    }
    if (EatZone* previous = current.Get()) previous->Release();
    current = HandleTo<EatZone>();
    button_ = gm->eatBtn;
    // Added after the controller's own listener, so the kill is counted before the zone closes.
    fw::Handle<EatZone> self = HandleTo<EatZone>();
    listener_ = button->onClick->AddListener([self] {
        if (EatZone* z = self.Get()) z->Eaten();
    });
    button->object().SetActive(true);
}

void EatZone::Release() {
    if (fw::Button* button = button_.Get()) button->onClick->RemoveListener(listener_);
    button_.Reset();
}

void EatZone::Withdraw() {
    if (current.Get() != this) return;
    fw::Button* button = button_.Get();
    Release();
    current.Reset();
    if (button) button->object().SetActive(false);
}

void EatZone::Eaten() {
    Gamemanager::MarkEaten(animalIndex);
    Withdraw();
    object().SetActive(false);
}
