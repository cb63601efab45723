// The level failed panel: shows the target, stops the game behind it, reports the failure and
// offers an interstitial after a pause. Runs each time the panel is shown.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class Failpanelscript : public fw::Component {
public:
    static constexpr float kInterstitialDelay = 6;  // real seconds

    fw::Handle<fw::Text> Stat1Text;  // the target, as "8X"

    void OnEnabled() override;
};
