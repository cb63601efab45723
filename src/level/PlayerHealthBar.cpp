/*
 * Each frame finds the first active wolf with a health component in the controller's list and
 * writes its health share to the slider, or 0 without one.
 */
#include "level/PlayerHealthBar.h"

#include "hunt/WolfHealth.h"
#include "level/Gamemanager.h"

void PlayerHealthBar::Update() {
    fw::Slider* slider = bar.Get();
    if (!slider) return;
    float share = 0;
    if (const Gamemanager* gm = Gamemanager::instance.Get()) {
        for (const auto& wolf : gm->playerwolf) {
            fw::Object* w = wolf.Get();
            if (!w || !w->activeInHierarchy()) continue;
            fw::WolfHealth* health = health_.Get();
            if (!health || &health->object() != w) {  // looked up only when the wolf in play changes
                health = w->GetComponent<fw::WolfHealth>();
                health_ = health ? health->HandleTo<fw::WolfHealth>() : fw::Handle<fw::WolfHealth>();
            }
            if (!health) continue;
            // A maximum of 0 shows an empty bar instead of dividing by zero.
            share = health->maxHealth > 0 ? health->health() / health->maxHealth : 0;
            break;
        }
    }
    slider->SetValue(share);
}
