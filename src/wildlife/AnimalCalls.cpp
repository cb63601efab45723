/*
 * Plays one clip at random intervals of game time, drawing the next moment before checking whether
 * this one may sound.
 */
#include "wildlife/AnimalCalls.h"

#include <algorithm>

#include "engine/Engine.h"
#include "wildlife/AiBehaviour.h"

void AnimalCalls::OnEnabled() { Wait(); }

void AnimalCalls::Wait() {
    // Inverted bounds collapse to the larger lower one: 9 and 4 give exactly 9.
    const float low = std::max(0.5f, minSeconds), high = std::max(low, maxSeconds);
    nextAt_ = engine().time.time + engine().random.Range(low, high);
}

void AnimalCalls::Update() {
    if (engine().time.time < nextAt_) return;
    Wait();
    const auto* ai = GetComponent<AiBehaviour>();
    if (!call || (ai && ai->dead)) return;
    if (auto* voice = GetComponent<fw::AudioSource>()) voice->PlayOneShot(call);
}
