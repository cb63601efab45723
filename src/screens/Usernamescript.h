// The player-name panel: the saved name shows as the name field's placeholder, and the save button
// stores what the player typed under "playername".
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"

class Usernamescript : public fw::Component {
public:
    fw::Handle<fw::InputField> playerName;       // the field the player types the name into
    fw::Handle<fw::InputField> placeholderName;  // the field whose placeholder shows the saved name

    static constexpr const char* kNoName = "Enter Name";

    void OnEnabled() override;
    void namesave();
};
