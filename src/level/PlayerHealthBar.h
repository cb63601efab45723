// The HUD's health bar: shows the health of the wolf in play (the active one of the level controller's
// wolves) on a slider, as a share of its full health (0 to 1). Empty with no wolf in play.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Slider.h"
#include "hunt/WolfHealth.h"

class PlayerHealthBar : public fw::Component {
public:
    fw::Handle<fw::Slider> bar;  // range 0..1

    void Update() override;

private:
    fw::Handle<fw::WolfHealth> health_;
};
