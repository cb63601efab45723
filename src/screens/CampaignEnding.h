// The campaign's ending: the level list opened right after the last level was won (the unlock counter
// then stands past the last level, until the list brings it back) shows `panel`, once.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class CampaignEnding : public fw::Component {
public:
    fw::ObjectHandle panel;  // inactive until the ending
    int lastLevel = 29;

    // Before the list's own start, which brings the counter back to the last level.
    void OnCreated() override;
};
