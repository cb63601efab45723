// The main menu's camera: it swings slowly to and fro round the wolf in the clearing, at a fixed
// distance and height, looking a little aside of it so that the wolf stands clear of the menu's middle
// column. Game time, so a headless run moves it as the frames say.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class MenuCamera : public fw::Component {
public:
    fw::Vec3 target{0, 0.7f, 0};
    float radius = 5.5f;
    float height = 1.3f;
    float angleDeg = 200;      // the middle of the swing, from the wolf's front (+z) round to its right
    float swayDeg = 8;         // either way of it
    float periodSeconds = 40;  // of one swing there and back
    float lookAside = 2.85f;   // metres the camera looks to the left of the wolf

    void Start() override;
    void LateUpdate() override;

private:
    void Place();
    float elapsed_ = 0;
};
