// The gameplay scene's own loading overlay, up from the moment the scene is built. A window draws the
// frame in which a scene was built before any of its objects has run: the camera not yet behind the
// wolf, the health bar empty, the lower half of the screen sky. The curtain carries the previous
// screen's overlay over that frame and lifts once every object has run a frame of its own.
#pragma once

#include "engine/Component.h"

class LevelCurtain : public fw::Component {
public:
    // Late, after every object's first update; the window draws after the frame.
    void LateUpdate() override;
};
