// A carcass's eat zone, opened by the animal's death. While the wolf (tagged "Animal") stands in it
// the eat button is offered; eating here records the carcass as eaten (Gamemanager::MarkEaten) and
// closes the zone, so one carcass is one kill. Where zones overlap, the one entered last is eaten; once
// it is eaten or left, the button goes to the latest other zone the wolf still stands in.
// Needs a trigger collider on the same object.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

class EatZone : public fw::Component {
public:
    static constexpr const char* kWolfTag = "Animal";
    // The zone the eat button eats from now.
    static inline fw::Handle<EatZone> current;

    int animalIndex = 0;  // the dead animal's index, as in its death record

    bool offered() const { return static_cast<bool>(button_); }

    void OnTriggerEnter(fw::Collider& other) override;
    void OnTriggerExit(fw::Collider& other) override;
    void OnDisabled() override;

private:
    void Offer();
    void Withdraw();
    void Release();
    void Eaten();
    void Leave();

    // Zones the wolf stands in, in the order it entered them.
    static inline std::vector<fw::Handle<EatZone>> occupied_;

    fw::Handle<fw::Button> button_;
    int listener_ = 0;
};
