#include "screens/CampaignEnding.h"

#include "engine/Engine.h"
#include "progress/PrefKeys.h"

void CampaignEnding::OnCreated() {
    if (!instance) instance = HandleTo<CampaignEnding>();
    ShowIfFinished();
}

void CampaignEnding::ShowIfFinished() {
    if (engine().prefs().GetInt(PrefKeys::Chapter1lvlunlock) <= lastLevel) return;
    if (fw::Object* p = panel.Get()) p->SetActive(true);
}
