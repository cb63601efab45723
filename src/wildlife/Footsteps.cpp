/*
 * Sums the ground covered between frames and plays a step when the sum reaches a stride.
 */
#include "wildlife/Footsteps.h"

#include <cmath>

#include "engine/Engine.h"

namespace {
constexpr float kFastestFall = 2.0f;  // m/s down or up beyond which the feet are off the ground
}  // namespace

void Footsteps::OnEnabled() {
    last_ = object().position();
    travelled_ = 0;
}

void Footsteps::Update() {
    const fw::Vec3 here = object().position();
    const fw::Vec3 moved = here - last_;
    // Stored before the early returns, so movement in a skipped frame is dropped rather than
    // counted later.
    last_ = here;
    const float dt = engine().time.deltaTime;
    if (dt <= 0 || !step) return;
    if (std::fabs(moved.y) / dt > kFastestFall) return;
    travelled_ += std::sqrt(moved.x * moved.x + moved.z * moved.z);
    if (travelled_ < strideMetres) return;
    // Keeps the remainder: 1.3 m at a 1.2 m stride carries 0.1 m over. A leap of several strides
    // still makes one sound.
    travelled_ = std::fmod(travelled_, strideMetres);
    if (auto* voice = GetComponent<fw::AudioSource>()) voice->PlayOneShot(step);
}
