/*
 * Passes the single eat button between zones through two shared statics: occupied_ lists the zones
 * the wolf is in, and current names the one being offered. Entering goes through Offer, which
 * detaches the previous zone. Exit, disabling and eating go through Leave, which withdraws the
 * button and offers it to the newest remaining zone.
 */
#include "level/EatZone.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/Gamemanager.h"

void EatZone::OnTriggerEnter(fw::Collider& other) {
    if (other.tag() != kWolfTag) return;
    // A repeated entry moves this zone to the end of the list instead of adding it twice.
    std::erase_if(occupied_, [this](const fw::Handle<EatZone>& z) { return !z || z.Get() == this; });
    occupied_.push_back(HandleTo<EatZone>());
    Offer();
}

void EatZone::OnTriggerExit(fw::Collider& other) {
    if (other.tag() == kWolfTag) Leave();
}

void EatZone::OnDisabled() { Leave(); }

void EatZone::Leave() {
    std::erase_if(occupied_, [this](const fw::Handle<EatZone>& z) { return !z || z.Get() == this; });
    if (current.Get() != this) return;
    Withdraw();
    for (auto it = occupied_.rbegin(); it != occupied_.rend(); ++it) {
        if (EatZone* z = it->Get(); z && z->isActiveAndEnabled()) {
            z->Offer();
            return;
        }
    }
}

void EatZone::Offer() {
    Gamemanager* gm = Gamemanager::instance.Get();
    fw::Button* button = gm ? gm->eatBtn.Get() : nullptr;
    if (!button) {
        fw::Log::Debug("EatZone: no eat button to offer");
        return;
    }
    // If this zone is already current, its old listener goes first, so one click does not run
    // Eaten twice.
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
    // Taken before Release, which clears button_, because the button still has to be hidden below.
    fw::Button* button = button_.Get();
    Release();
    current.Reset();
    if (button) button->object().SetActive(false);
}

void EatZone::Eaten() {
    Gamemanager::MarkEaten(animalIndex);
    Leave();
    object().SetActive(false);
}
