/*
 * Starts a new delayed interstitial sequence each time the panel is enabled.
 */
#include "level/Pausepanelscript.h"

#include "level/PanelInterstitial.h"

void Pausepanelscript::OnEnabled() { StartSequence(InterstitialAfter(kInterstitialDelay)); }
