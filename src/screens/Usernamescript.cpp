#include "screens/Usernamescript.h"

#include "engine/Engine.h"
#include "progress/PrefKeys.h"

void Usernamescript::OnEnabled() {
    if (!placeholderName) return;
    auto& prefs = engine().prefs();
    // A saved empty name still counts as saved, so it shows as an empty placeholder.
    placeholderName->placeholder =
        prefs.HasKey(PrefKeys::playername) ? prefs.GetString(PrefKeys::playername) : kNoName;
}

void Usernamescript::namesave() {
    if (playerName) engine().prefs().SetString(PrefKeys::playername, playerName->text);
}
