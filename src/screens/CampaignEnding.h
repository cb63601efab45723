// The campaign's ending: the level list opened right after the last level was won (the unlock counter
// then stands past the last level, until the list brings it back) shows `panel`, once. A skip of the last
// level from the list finishes the campaign the same way.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class CampaignEnding : public fw::Component {
public:
    static inline fw::Handle<CampaignEnding> instance;

    fw::ObjectHandle panel;       // inactive until the ending
    fw::Handle<fw::Text> totals;  // filled as it shows: the coins and the wolves of the pack
    int lastLevel = 29;
    int wolves = 6;  // the showroom's, whose owned flags are counted

    // Shows the ending when the stored counter has passed the last level; call it before the counter
    // is brought back.
    void ShowIfFinished();

    // Before the list's own start, which brings the counter back to the last level.
    void OnCreated() override;
};
