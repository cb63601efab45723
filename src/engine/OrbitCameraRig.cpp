#include "engine/OrbitCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace fw {

OrbitCameraRig::Orbit OrbitCameraRig::Current() const {
    const float v = Clamp01(verticalAxis);
    const Orbit& top = orbits[Top];
    const Orbit& mid = orbits[Middle];
    const Orbit& bottom = orbits[Bottom];
    auto blend = [](const Orbit& a, const Orbit& b, float t) {
        return Orbit{a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
    };
    return v < 0.5f ? blend(bottom, mid, v * 2) : blend(mid, top, (v - 0.5f) * 2);
}

void OrbitCameraRig::LateUpdate() {
    Object* target = follow.Get();
    if (!target) return;
    const Orbit o = Current();
    Vec3 back = Quat::AngleAxis(target->rotation().YawDeg() + yawDeg, {0, 1, 0}) * Vec3{0, 0, -1};
    object().SetPosition(target->position() + back * o.radius + Vec3{0, o.height, 0});
    Object* aim = lookAt.Get() ? lookAt.Get() : target;
    object().LookAt(aim->position());
    if (shake <= 0) return;
    // Two incommensurate wobbles: a jolt without a visible rhythm, the same in every run.
    const double t = engine().time.unscaledTime;
    const Vec3 jolt = object().right() * static_cast<float>(std::sin(t * 71.0)) +
                      Vec3{0, static_cast<float>(std::sin(t * 53.0 + 1.3)), 0};
    object().SetPosition(object().position() + jolt * shake);
    shake *= std::exp(-kShakeFalloff * engine().time.unscaledDeltaTime);
    if (shake < 0.005f) shake = 0;
}

}  // namespace fw
