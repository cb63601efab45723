/*
 * Watches the AiBehaviour beside it and, on first seeing it dead, reshapes the body box once and
 * switches itself off.
 */
#include "wildlife/CarcassLook.h"

#include "engine/Object.h"
#include "wildlife/AiBehaviour.h"

void CarcassLook::LateUpdate() {
    if (lying_) return;
    const AiBehaviour* ai = ai_.Get();
    if (!ai) {
        if (auto* found = GetComponent<AiBehaviour>()) ai_ = found->HandleTo<AiBehaviour>();
        ai = ai_.Get();
    }
    if (!ai || !ai->dead) return;
    lying_ = true;
    if (fw::ShapeRenderer* b = body.Get()) {
        const fw::Vec3 s = b->size;
        // A box 1 wide and 2 high becomes 2 wide and 1 high, centred at 0.5 so that it rests on y
        // 0.
        b->size = {s.y, s.x, s.z};
        b->center = {0, s.x / 2, b->center.z};
        if (fw::Object* h = head.Get()) h->localPosition = {s.y / 2, s.x / 2, h->localPosition->z};
    }
    SetEnabled(false);
}
