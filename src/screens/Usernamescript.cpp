#include "screens/Usernamescript.h"

#include "engine/Engine.h"
#include "progress/PrefKeys.h"

void Usernamescript::OnEnabled() {
    if (!placeholderName) return;
    auto& prefs = engine().prefs();
    // A saved empty name still counts as saved, so it shows as an empty placeholder.
    const bool saved = prefs.HasKey(PrefKeys::playername);
    placeholderName->placeholder = saved ? prefs.GetString(PrefKeys::playername) : kNoName;
    placeholderName->placeholderIsHint = !saved;
}

void Usernamescript::namesave() {
    if (playerName) engine().prefs().SetString(PrefKeys::playername, playerName->text);
}
