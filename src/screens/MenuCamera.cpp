/*
 * Works out the camera's position afresh each frame from the elapsed time, as a sine swing along a
 * circle round the target.
 */
#include "screens/MenuCamera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

void MenuCamera::Start() { Place(); }

void MenuCamera::LateUpdate() {
    elapsed_ += engine().time.deltaTime;
    Place();
}

void MenuCamera::Place() {
    // With a period of 40 s the swing is 1 at 10 s (208 degrees) and -1 at 30 s (192 degrees). A
    // period of 0 holds the middle.
    const float swing = periodSeconds > 0 ? std::sin(elapsed_ * 2 * fw::kPi / periodSeconds) : 0;
    const float a = (angleDeg + swayDeg * swing) * fw::kDeg2Rad;
    const fw::Vec3 at{target.x + std::sin(a) * radius, height, target.z + std::cos(a) * radius};
    // Looking from `at` towards the wolf, its left is the forward turned a quarter anticlockwise.
    const fw::Vec3 forward{target.x - at.x, 0, target.z - at.z};
    const float len = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const fw::Vec3 left = len > 0 ? fw::Vec3{-forward.z / len, 0, forward.x / len} : fw::Vec3{};
    object().localPosition = at;
    object().LookAt(target + left * lookAside);
}
