#include "wildlife/CarcassLook.h"

#include "engine/Object.h"
#include "wildlife/AiBehaviour.h"

void CarcassLook::LateUpdate() {
    const auto* ai = GetComponent<AiBehaviour>();
    if (lying_ || !ai || !ai->dead) return;
    lying_ = true;
    if (fw::ShapeRenderer* b = body.Get()) {
        const fw::Vec3 s = b->size;
        b->size = {s.y, s.x, s.z};
        b->center = {0, s.x / 2, b->center.z};
        if (fw::Object* h = head.Get()) h->localPosition = {s.y / 2, s.x / 2, h->localPosition->z};
    }
    SetEnabled(false);
}
