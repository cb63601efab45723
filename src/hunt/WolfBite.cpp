/*
 * Turns a bite request into a short spell with the bite volume switched on. Bite aims and starts
 * two sequences side by side: Lunge moves the wolf while ArmFor opens and closes the window.
 * `armed_` guards against a second window overlapping the first, so `landed_` speaks for one bite
 * at a time.
 */
#include "hunt/WolfBite.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "hunt/InputReader.h"

namespace fw {

void WolfBite::OnCreated() { Arm(false); }

// Again here, for a volume assigned after the component was created.
void WolfBite::Start() {
    // A bite may already be under way by now, and its window must not be cut short.
    if (!armed_) Arm(false);
}

void WolfBite::Update() {
    if (auto* reader = CachedComponent(reader_); reader && reader->TakeBite()) Bite();
}

Object* WolfBite::AimTarget() const {
    const Vec3 at = object().position();
    Vec3 heading = object().forward();
    heading.y = 0;
    if (heading.SqrLength() < 1e-8f) return nullptr;
    heading = heading.Normalized();
    const float cosCone = std::cos(aimConeDeg * kDeg2Rad);
    Object* best = nullptr;
    float nearest = aimReach;
    for (Object* o : engine().FindAllWithTag(aimTag)) {
        if (!o->activeInHierarchy()) continue;
        auto* body = o->GetComponent<Collider>();
        if (!body || body->isTrigger || !body->isActiveAndEnabled()) continue;  // a carcass is not bitten
        Vec3 to = o->position() - at;
        to.y = 0;
        const float d = to.Length();
        // Both vectors are flat and of unit length, so a larger dot product means a smaller angle;
        // 55 degrees gives a limit of about 0.574. The tiny-distance test has to precede the
        // division.
        if (d >= nearest || d < 1e-4f || Dot(to / d, heading) < cosCone) continue;
        best = o;
        nearest = d;
    }
    return best;
}

void WolfBite::Bite() {
    if (armed_ || !isActiveAndEnabled()) return;
    if (Object* prey = AimTarget()) {
        Vec3 to = prey->position() - object().position();
        to.y = 0;
        const float d = to.Length();
        object().SetRotation(Quat::LookRotation(to));
        // With the defaults, prey at 1.8 gives a step of 0.5, at 3.2 the full 0.8, and at 1.0
        // none: the wolf just turns.
        const float step = std::clamp(d - contactMetres, 0.0f, lungeMetres);
        if (step > 0) StartSequence(Lunge(to / d * step));
    }
    if (auto* anim = CachedComponent(animation_); anim && anim->State("Bite")) anim->CrossFade("Bite", 0.1f);
    onBite.Invoke();
    StartSequence(ArmFor(window));
}

void WolfBite::OnDisabled() {
    // Stopping ArmFor midway skips its own disarming, so it is done here; otherwise `armed_` would
    // stay true and block later bites. A bite cut off this way reports no miss.
    StopAllSequences();
    Arm(false);
}

// Forward over the lunge's time; the wolf's movement keeps it on the ground and the walkable mesh.
Sequence WolfBite::Lunge(Vec3 by) {
    for (float done = 0; done < 1;) {
        co_await NextFrame{};
        const float dt = engine().time.deltaTime;
        // `done` is the share already covered, and the last step is trimmed to what remains, so a
        // long frame cannot overshoot. Frames of 0.05 over 0.12 seconds cover about 0.42, 0.42 and
        // 0.17.
        const float step = lungeSeconds > 0 ? std::min(dt / lungeSeconds, 1 - done) : 1 - done;
        object().SetPosition(object().position() + by * step);
        done += step;
    }
}

Sequence WolfBite::ArmFor(float seconds) {
    landed_ = false;
    Arm(true);
    co_await WaitSeconds{seconds};
    Arm(false);
    if (!landed_) onMiss.Invoke();
}

void WolfBite::Arm(bool on) {
    armed_ = on;
    if (Collider* volume = biteVolume.Get()) volume->SetEnabled(on);
}

}  // namespace fw
