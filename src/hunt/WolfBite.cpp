#include "hunt/WolfBite.h"

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "hunt/InputReader.h"

namespace fw {

void WolfBite::OnCreated() { Arm(false); }

// Again here, for a volume assigned after the component was created.
void WolfBite::Start() {
    if (!armed_) Arm(false);
}

void WolfBite::Update() {
    if (auto* reader = CachedComponent(reader_); reader && reader->TakeBite()) Bite();
}

void WolfBite::Bite() {
    if (armed_ || !isActiveAndEnabled()) return;
    if (auto* anim = CachedComponent(animation_); anim && anim->State("Bite")) anim->CrossFade("Bite", 0.1f);
    onBite.Invoke();
    StartSequence(ArmFor(window));
}

void WolfBite::OnDisabled() {
    StopAllSequences();
    Arm(false);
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
