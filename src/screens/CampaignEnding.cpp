/*
 * Compares the stored unlock counter with lastLevel at creation: at the default 29, a counter of
 * 29 shows nothing and 30 opens the panel.
 */
#include "screens/CampaignEnding.h"

#include "engine/Engine.h"
#include "progress/PrefKeys.h"

void CampaignEnding::OnCreated() {
    if (engine().prefs().GetInt(PrefKeys::Chapter1lvlunlock) <= lastLevel) return;
    if (fw::Object* p = panel.Get()) p->SetActive(true);
}
