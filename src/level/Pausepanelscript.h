// The pause panel: offers an interstitial once it has been open for a while. Stopping the game
// behind it is left to the scene.
#pragma once

#include "engine/Component.h"

class Pausepanelscript : public fw::Component {
public:
    static constexpr float kInterstitialDelay = 3;  // real seconds

    void OnEnabled() override;
};
