/*
 * Places the camera in one chain per late update: look input and the target's heading give a
 * desired yaw and axis, damping moves the current ones toward them, the blended orbit gives a
 * wanted eye, and obstacles shorten the line to it from the aim point. Shake is added last. While
 * placed_ is false, at the start and after disabling, yaw, axis and distance snap instead of
 * easing from old values. faded_ remembers the original alpha of each renderer in the way until it
 * is restored.
 */
#include "engine/OrbitCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace fw {
namespace {

// b - a, wrapped into -180..180.
float DeltaAngle(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The share of a gap closed in `dt` by a follower with time constant `damping` (1 when rigid).
float Closing(float damping, float dt) { return damping > 0 ? 1 - std::exp(-dt / damping) : 1; }

// The pointer reaches into the component, so it is fetched again for each use rather than stored;
// null means there is no alpha to fade.
float* AlphaOf(Component& c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return &m->tint.a;
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&c)) return &s->tint.a;
    if (auto* s = dynamic_cast<ShapeRenderer*>(&c)) return &s->color.a;
    return nullptr;
}

void Renderers(Object& o, std::vector<Component*>& into) {
    for (Component* c : o.GetComponents<Component>())
        if (AlphaOf(*c)) into.push_back(c);
    for (auto& child : o.children()) Renderers(*child, into);
}

}  // namespace

// Works from axis_, which trails verticalAxis under damping. With the default orbits an axis of
// 0.25 lies halfway from bottom to middle: height 1.45, radius 2.15.
OrbitCameraRig::Orbit OrbitCameraRig::Current() const {
    const float v = Clamp01(axis_);
    const Orbit& top = orbits[Top];
    const Orbit& mid = orbits[Middle];
    const Orbit& bottom = orbits[Bottom];
    auto blend = [](const Orbit& a, const Orbit& b, float t) {
        return Orbit{a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
    };
    return v < 0.5f ? blend(bottom, mid, v * 2) : blend(mid, top, (v - 0.5f) * 2);
}

void OrbitCameraRig::ShakeAll(Engine& engine, float metres) {
    for (OrbitCameraRig* rig : engine.registries.Of<OrbitCameraRig>()) rig->Shake(metres);
}

// Climbs from the hit object, so a collider on a child of the target counts as the target's own.
bool OrbitCameraRig::Ours(const Object& o) const {
    for (const Object* at = &o; at; at = at->parent())
        if (at == follow.Get() || at == lookAt.Get()) return true;
    return false;
}

Vec3 OrbitCameraRig::Pivot(const Object& target) const {
    const Object* aim = lookAt.Get();
    return aim ? aim->position() : target.position();
}

float OrbitCameraRig::Avoid(Vec3 pivot, Vec3 direction, float distance) const {
    if (!avoidObstacles) return distance;
    // The ray runs cameraRadius past the eye, to notice a wall just behind it. The first hit that
    // counts decides, so this relies on hits coming nearest first.
    for (const RaycastHit& hit :
         Physics::RaycastAll(pivot, direction, distance + cameraRadius, obstacleLayers)) {
        if (hit.collider->isTrigger || Ours(*hit.object)) continue;
        // By default a hit at 2 m allows 1.75, and one at 0.5 m is raised to 0.6. The inner min
        // keeps the clamp bounds in order when the wanted distance is itself below minDistance.
        return std::clamp(hit.distance - cameraRadius, std::min(minDistance, distance), distance);
    }
    return distance;
}

void OrbitCameraRig::Fade(Vec3 pivot, Vec3 eye, float dt) {
    for (Faded& f : faded_) f.occluding = false;
    if (fadeOccluders) {
        const Vec3 toEye = eye - pivot;
        std::vector<Component*> renderers;
        for (const RaycastHit& hit : Physics::RaycastAll(pivot, toEye, toEye.Length(), kDefaultRaycastLayers))
            if (!hit.collider->isTrigger && !Ours(*hit.object)) Renderers(*hit.object, renderers);
        for (Component* r : renderers) {
            auto it = std::find_if(faded_.begin(), faded_.end(),
                                   [r](const Faded& f) { return f.renderer.Get() == r; });
            // The base alpha is recorded only on entry, before any fading; taking it again later
            // would make the faded value the new base.
            if (it == faded_.end())
                it = faded_.insert(faded_.end(), {r->HandleTo<Component>(), *AlphaOf(*r), 1, false});
            it->occluding = true;
        }
    }
    // At 0.2 s and a 0.02 s frame the step is 0.1, so going from 1 to 0.3 takes about seven
    // frames.
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    std::erase_if(faded_, [&](Faded& f) {
        Component* r = f.renderer.Get();
        if (!r) return true;
        const float goal = f.occluding ? Clamp01(occluderAlpha) : 1;
        f.fade = f.fade < goal ? std::min(goal, f.fade + step) : std::max(goal, f.fade - step);
        *AlphaOf(*r) = f.baseAlpha * f.fade;
        // Dropped only after the full base alpha has been written back.
        return !f.occluding && f.fade >= 1;
    });
}

void OrbitCameraRig::RestoreFaded() {
    for (Faded& f : faded_)
        if (Component* r = f.renderer.Get()) *AlphaOf(*r) = f.baseAlpha;
    faded_.clear();
}

void OrbitCameraRig::OnDisabled() {
    // Easing back needs further Fade() calls, so the alphas are restored at once.
    RestoreFaded();
    placed_ = false;
}

void OrbitCameraRig::LateUpdate() {
    Object* target = follow.Get();
    if (!target) return;
    // Unscaled time keeps the view responsive while the game is slowed or stopped.
    const float dt = engine().time.unscaledDeltaTime;
    const float heading = target->rotation().YawDeg();

    Vec2 look = readsInput ? engine().input.command().look : Vec2{};
    sinceLook_ = look.x != 0 || look.y != 0 ? 0 : sinceLook_ + dt;
    verticalAxis = Clamp01(verticalAxis - (pitchDegreesPerAxis > 0 ? look.y / pitchDegreesPerAxis : 0));
    if (recenterDegPerSecond > 0) {
        desiredYaw_ += look.x;
        const bool moving = (target->position() - lastTarget_).SqrLength() > 1e-8f;
        if (placed_ && moving && sinceLook_ >= recenterDelay) {
            const float gap = DeltaAngle(desiredYaw_, heading + yawDeg);
            desiredYaw_ += std::clamp(gap, -recenterDegPerSecond * dt, recenterDegPerSecond * dt);
        }
        if (!placed_) desiredYaw_ = heading + yawDeg;
    } else {
        offset_ += look.x;
        // The player's turns add up in offset_, so the view keeps its angle to the heading as the
        // target turns.
        desiredYaw_ = heading + yawDeg + offset_;
    }
    lastTarget_ = target->position();

    if (!placed_) {
        yaw_ = desiredYaw_;
        axis_ = verticalAxis;
    } else {
        // The exponential share makes the easing independent of frame rate: damping 0.2 with a
        // 0.02 s frame closes about 9.5% of the gap.
        float turn = DeltaAngle(yaw_, desiredYaw_) * Closing(damping, dt);
        if (maxTurnDegPerSecond > 0)
            turn = std::clamp(turn, -maxTurnDegPerSecond * dt, maxTurnDegPerSecond * dt);
        yaw_ = std::fmod(yaw_ + turn, 360.0f);
        axis_ += (verticalAxis - axis_) * Closing(damping, dt);
    }

    const Orbit o = Current();
    const Vec3 back = Quat::AngleAxis(yaw_, {0, 1, 0}) * Vec3{0, 0, -1};
    const Vec3 wanted = target->position() + back * o.radius + Vec3{0, o.height, 0};
    const Vec3 pivot = Pivot(*target);
    const Vec3 reach = wanted - pivot;
    const float length = reach.Length();
    // When eye and aim point coincide there is no direction to normalise, so the orbit's own is
    // used.
    const Vec3 direction = length > 1e-5f ? reach / length : back;
    const float allowed = Avoid(pivot, direction, length);
    // In at once, so no wall comes between; back out gently.
    distance_ =
        !placed_ || allowed < distance_ ? allowed : distance_ + (allowed - distance_) * Closing(damping, dt);
    // Set only now, since the distance step above still needs to know whether this is the first
    // placement.
    placed_ = true;
    const Vec3 eye = pivot + direction * distance_;
    object().SetPosition(eye);
    object().LookAt(pivot);
    if (engine().device.drawn) Fade(pivot, eye, dt);

    if (shake <= 0) return;
    // Two incommensurate wobbles: a jolt without a visible rhythm, the same in every run.
    const double t = engine().time.unscaledTime;
    const Vec3 jolt = object().right() * static_cast<float>(std::sin(t * 71.0)) +
                      Vec3{0, static_cast<float>(std::sin(t * 53.0 + 1.3)), 0};
    // Moves the eye without turning it. The next update starts again from the orbit, so jolts do
    // not add up.
    object().SetPosition(eye + jolt * shake);
    shake *= std::exp(-kShakeFalloff * dt);
    // Exponential decay never reaches zero by itself, so a tiny remainder is cut off.
    if (shake < 0.005f) shake = 0;
}

}  // namespace fw
