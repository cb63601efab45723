/*
 * Sets timeScale to 0 when the panel appears; Gamemanager sets it back to 1 in Leave and again in
 * its OnEnabled.
 */
#include "level/Failpanelscript.h"

#include "engine/Engine.h"
#include "level/Gamemanager.h"
#include "level/LevelEvents.h"
#include "level/PanelInterstitial.h"

void Failpanelscript::OnEnabled() {
    const Gamemanager* gm = Gamemanager::instance.Get();
    if (Stat1Text && gm) Stat1Text->text = std::to_string(gm->enemiesToKill) + "X";
    engine().time.timeScale = 0;
    StartSequence(InterstitialAfter(kInterstitialDelay));
    LogLevelEvent("__Fail");
}
