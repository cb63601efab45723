// The revive offer's countdown. While the offer is open the game stands still (time scale 0) and the
// countdown runs in real time; when it runs out the offer is withdrawn and the failed panel shown.
// Lives on the revive panel's own object: hiding the panel ends the countdown and restarts time. What the
// offer opened over itself (the not-enough-coins notice) closes with it, so it never outlives the offer.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmere {

class ReviveUI : public fw::Component {
public:
    float countDown = 0;         // real seconds left
    float timeLimit = 5;         // real seconds, scene value
    fw::Handle<fw::Image> fill;  // fill amount = share of the time left
    fw::Handle<fw::Text> label;  // says what the bar counts down: "Offer ends in 5 s"
    fw::Handle<fw::Text> price;  // the pay button's caption: the price, and the balance when it falls short
    fw::ObjectHandle popUp;      // the offer's own notice, shown over it

    // Ends the countdown without failing the level (bound to the offer's buttons).
    void Revive();

    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;

    bool running() const { return countDownRunning; }

private:
    void EndCountdown(bool failed);
    void Label();
    void Price();
    bool countDownRunning = false;
};

}  // namespace Quillmere
