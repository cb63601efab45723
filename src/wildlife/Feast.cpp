/*
 * Watches a hunted animal's eat zone and, once the carcass has been eaten, runs one sequence that
 * moves the wolf up to it, shrinks it and deactivates it. Nothing resets eating_, so a component
 * does this once.
 */
#include "wildlife/Feast.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "level/Gamemanager.h"
#include "wildlife/AiBehaviour.h"

void Feast::Update() {
    const auto* ai = GetComponent<AiBehaviour>();
    const fw::Object* zone = ai ? ai->eatZone.Get() : nullptr;
    if (!zone || eating_) return;
    const bool open = zone->activeSelf();
    // The zone is also inactive before the kill, so only the change from open to closed counts,
    // which is why the last frame's state is kept.
    if (wasOpen_ && !open && ai->dead && Gamemanager::WasEaten(ai->animalIndex)) {
        eating_ = true;
        StartSequence(Eat());
    }
    wasOpen_ = open;
}

fw::Sequence Feast::Eat() {
    const auto* ai = GetComponent<AiBehaviour>();
    fw::Object* wolf = ai ? ai->Player.Get() : nullptr;
    const fw::Vec3 carcass = object().position();
    if (wolf) {
        fw::Vec3 to = carcass - wolf->position();
        to.y = 0;
        const float d = to.Length();
        if (d > 1e-3f) {
            const fw::Vec3 from = wolf->position();
            // Stops headReach short of the centre: from 3 m away the default 1.1 gives a move of
            // 1.9 m, and a wolf already nearer is held where it stands.
            const fw::Vec3 goal = from + to / d * std::max(0.0f, d - headReach);
            wolf->SetRotation(fw::Quat::LookRotation(to));
            for (float t = 0; t < 1;) {
                co_await fw::NextFrame{};
                t = approachSeconds > 0 ? std::min(1.0f, t + engine().time.deltaTime / approachSeconds) : 1;
                fw::Vec3 at = from + (goal - from) * t;
                at.y = wolf->position().y;  // the wolf's movement keeps it on the ground
                wolf->SetPosition(at);
            }
        }
    }
    const fw::Vec3 size = object().localScale;
    for (float t = 0; t < 1;) {
        co_await fw::NextFrame{};
        t = consumeSeconds > 0 ? std::min(1.0f, t + engine().time.deltaTime / consumeSeconds) : 1;
        // Ends at 15% of the starting size, not at zero; the deactivation below removes the rest.
        object().localScale = size * (1 - 0.85f * t);
    }
    object().SetActive(false);
}
