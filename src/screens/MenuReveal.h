// The main menu's backdrop covers the window on the first frames, so the menu shows as soon as the
// process starts (a covered world is not drawn), then thins to a veil over the clearing behind it.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

class MenuReveal : public fw::Component {
public:
    fw::Handle<fw::Image> cover;
    int holdFrames = 3;    // drawn covered before the world shows
    float seconds = 0.8f;  // real seconds the veil takes to thin
    float veil = 0.18f;    // the cover's alpha at the end

    void Update() override;

private:
    int frames_ = 0;
    float elapsed_ = 0;
};
