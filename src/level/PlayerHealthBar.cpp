#include "level/PlayerHealthBar.h"

#include "engine/kit/WolfHealth.h"
#include "level/Gamemanager.h"

void PlayerHealthBar::Update() {
    fw::Slider* slider = bar.Get();
    if (!slider) return;
    float share = 0;
    if (const Gamemanager* gm = Gamemanager::instance.Get()) {
        for (const auto& wolf : gm->playerwolf) {
            const fw::Object* w = wolf.Get();
            const auto* health = w && w->activeInHierarchy() ? w->GetComponent<fw::WolfHealth>() : nullptr;
            if (!health) continue;
            share = health->maxHealth > 0 ? health->health() / health->maxHealth : 0;
            break;
        }
    }
    slider->SetValue(share);
}
