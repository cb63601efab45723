/*
 * Checks on creation whether the stored unlock counter has run past the last level, and if so
 * fills in the totals and opens the panel.
 */
#include "screens/CampaignEnding.h"

#include <string>

#include "engine/Engine.h"
#include "progress/PrefKeys.h"

void CampaignEnding::OnCreated() {
    if (!instance) instance = HandleTo<CampaignEnding>();
    ShowIfFinished();
}

void CampaignEnding::ShowIfFinished() {
    // With lastLevel 29, a counter of 29 stops here and 30 goes on.
    if (engine().prefs().GetInt(PrefKeys::Chapter1lvlunlock) <= lastLevel) return;
    if (fw::Text* t = totals.Get()) {
        auto& prefs = engine().prefs();
        int owned = 1;  // the first wolf is everyone's
        for (int w = 1; w < wolves; ++w) owned += prefs.GetInt(PrefKeys::BuyCar(w)) == 1;
        t->text = std::to_string(prefs.GetInt(PrefKeys::Money)) + " coins   \u00B7   " +
                  std::to_string(owned) + " of " + std::to_string(wolves) + " wolves in the pack";
    }
    if (fw::Object* p = panel.Get()) p->SetActive(true);
}
