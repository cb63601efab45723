/*
 * Places a camera that orbits a followed object, once per LateUpdate. Look input and the target's
 * heading give a smoothed yaw and height axis, which select a wanted eye point; Avoid and
 * ClearOfNearBodies then shorten the distance to it, and a still blocked eye is raised. Avoid has
 * to run first, because it fills the nearBodies_ list that ClearOfNearBodies reads. The final lens
 * position goes to Fade, which dims what Occluders finds and eases it back later. While placed_ is
 * false, the next update snaps to its goal instead of easing.
 */
#include "engine/OrbitCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/SolidVolumes.h"
#include "engine/world/TerrainSurface.h"

namespace fw {
namespace {

// b - a, wrapped into -180..180.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of the difference and stays within one turn, so a single correction is
    // enough: from 170 to -170 the difference is -340, which becomes 20, the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The share of a gap closed in `dt` by a follower with time constant `damping` (1 when rigid).
float Closing(float damping, float dt) { return damping > 0 ? 1 - std::exp(-dt / damping) : 1; }

// Points at the live alpha, so that Fade can read the starting value and write the faded one
// through the same call. Null marks a component that cannot be faded.
float* AlphaOf(Component& c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return &m->tint.a;
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&c)) return &s->tint.a;
    if (auto* s = dynamic_cast<ShapeRenderer*>(&c)) return &s->color.a;
    return nullptr;
}

// Walks the whole subtree, inactive children included, and keeps the components AlphaOf knows.
// Fade relies on that filter when it dereferences AlphaOf without a check.
void Renderers(Object& o, std::vector<Component*>& into) {
    for (Component* c : o.GetComponents<Component>())
        if (AlphaOf(*c)) into.push_back(c);
    for (auto& child : o.children()) Renderers(*child, into);
}

}  // namespace

OrbitCameraRig::Orbit OrbitCameraRig::Current() const {
    const float v = Clamp01(axis_);
    const Orbit& top = orbits[Top];
    const Orbit& mid = orbits[Middle];
    const Orbit& bottom = orbits[Bottom];
    auto blend = [](const Orbit& a, const Orbit& b, float t) {
        return Orbit{a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
    };
    // Each half of the axis spans one pair of orbits: 0 is the bottom, 0.5 the middle, 1 the top.
    // At 0.75 the second blend gets t = 0.5, halfway from middle to top.
    return v < 0.5f ? blend(bottom, mid, v * 2) : blend(mid, top, (v - 0.5f) * 2);
}

void OrbitCameraRig::ShakeAll(Engine& engine, float metres) {
    for (OrbitCameraRig* rig : engine.registries.Of<OrbitCameraRig>()) rig->Shake(metres);
}

// Climbs the parents, so any part of the followed or aimed-at object counts as the camera's own
// subject and is neither avoided nor faded.
bool OrbitCameraRig::Ours(const Object& o) const {
    for (const Object* at = &o; at; at = at->parent())
        if (at == follow.Get() || at == lookAt.Get()) return true;
    return false;
}

Vec3 OrbitCameraRig::Pivot(const Object& target) const {
    const Object* aim = lookAt.Get();
    return aim ? aim->position() : target.position();
}

// Gives how far along the unit vector `direction` the camera may stand. Colliders, solid volumes
// and the ground are taken in turn, each working on the reach the one before left. Bodies too
// close to the pivot don't shorten it; they go into nearBodies_ for ClearOfNearBodies to settle.
float OrbitCameraRig::Avoid(Vec3 pivot, Vec3 direction, float distance) {
    if (!avoidObstacles) return distance;
    float reach = distance;
    // Bodies and other colliders: the capsule the camera sweeps finds the few worth stepping along.
    WorldShape swept;
    swept.kind = WorldShape::Kind::Capsule;
    swept.p0 = pivot;
    swept.p1 = pivot + direction * distance;
    swept.radius = cameraRadius + bodyMargin;
    WorldShape aim;
    aim.p0 = aim.p1 = pivot;
    nearBodies_.clear();
    for (Collider* c : Physics::OverlapAll(swept, obstacleLayers)) {
        if (c->isTrigger || Ours(c->object())) continue;
        const WorldShape shape = c->worldShape();
        // A body round the aim point itself (a deer the target runs through) cannot be kept out of: faded.
        if (Overlap(aim, shape)) continue;
        const float clear = SweepSphere(shape, pivot, direction, distance, cameraRadius + bodyMargin);
        // So near the aim point that the view would sit in front of the target's face: looked through
        // (faded) instead, unless the camera would then stand inside it (decided once the rest is known).
        WorldShape start = aim;
        start.radius = cameraRadius + bodyMargin;
        if (clear < kWedged || Overlap(start, shape))
            nearBodies_.push_back(shape);
        else
            reach = std::min(reach, clear);
    }
    reach = SolidVolumes::Sweep(engine(), pivot, direction, reach, cameraRadius);
    // The ground: stepped out from the aim point until the camera's sphere would dip into it.
    if (TerrainSurface::Current()) {
        constexpr float kStep = 0.1f;
        // The loop runs up to one step past `reach` and clips the sample, so the end point itself
        // is tested too: a reach of 0.25 samples 0.1, 0.2 and 0.25.
        for (float t = kStep; t < reach + kStep; t += kStep) {
            const Vec3 p = pivot + direction * std::min(t, reach);
            if (p.y - cameraRadius < TerrainSurface::GroundHeight(p.x, p.z, -INFINITY)) {
                reach = std::max(0.0f, t - kStep);
                break;
            }
        }
    }
    // minDistance wins over a nearer obstacle. The inner min keeps the bounds in order, as
    // std::clamp requires, when the wanted distance is itself shorter: 0.5 wanted with a minimum
    // of 1 gives 0.5 for both.
    return std::clamp(reach, std::min(minDistance, distance), distance);
}

// Walks inward in 5 cm steps until the lens touches none of the near bodies, or minDistance is
// reached. The result can still be inside a body at that floor; the lift in LateUpdate then has
// its turn. A distance already at or below the minimum comes back unchanged.
float OrbitCameraRig::ClearOfNearBodies(Vec3 pivot, Vec3 direction, float at) const {
    WorldShape lens;
    lens.radius = cameraRadius + bodyMargin;
    auto inside = [&](float t) {
        lens.p0 = lens.p1 = pivot + direction * t;
        for (const WorldShape& shape : nearBodies_)
            if (Overlap(lens, shape)) return true;
        return false;
    };
    const float nearest = std::min(minDistance, at);
    while (at > nearest && inside(at)) at = std::max(nearest, at - 0.05f);
    return at;
}

// Tests with cameraRadius alone, without the bodyMargin that Avoid adds for colliders, so a camera
// resting at the edge of that margin is not taken as blocked.
bool OrbitCameraRig::Blocked(Vec3 eye) const {
    WorldShape probe;
    probe.p0 = probe.p1 = eye;
    probe.radius = cameraRadius;
    for (Collider* c : Physics::OverlapAll(probe, obstacleLayers))
        if (!c->isTrigger && !Ours(c->object())) return true;
    for (const SolidVolumes* set : engine().registries.Of<SolidVolumes>())
        if (set->Touches(eye, cameraRadius)) return true;
    return eye.y - cameraRadius < TerrainSurface::GroundHeight(eye.x, eye.z, -INFINITY);
}

// Draws on four sources: colliders on the ray to the eye, colliders around the lens, skinned
// bodies with a disabled collider, and instanced copies in the solid volumes. A renderer may be
// added more than once; Fade's lookup absorbs the repeats.
void OrbitCameraRig::Occluders(Vec3 pivot, Vec3 eye, std::vector<Component*>& renderers,
                               std::vector<std::pair<InstancedMesh*, std::uint32_t>>& copies) const {
    const Vec3 toEye = eye - pivot;
    for (const RaycastHit& hit : Physics::RaycastAll(pivot, toEye, toEye.Length(), kDefaultRaycastLayers))
        if (!hit.collider->isTrigger && !Ours(*hit.object)) Renderers(*hit.object, renderers);
    // What stands right in front of the lens would fill the view, in line or not.
    WorldShape lens;
    lens.p0 = lens.p1 = eye;
    lens.radius = nearFadeDistance;
    for (Collider* c : Physics::OverlapAll(lens, kDefaultRaycastLayers))
        if (!c->isTrigger && !Ours(c->object())) Renderers(c->object(), renderers);
    // A body whose collider is switched off (a carcass, which the wolf stands over to eat) is found by
    // no query: near the lens, it fades by where it lies.
    for (SkinnedMeshRenderer* skin : engine().registries.Of<SkinnedMeshRenderer>()) {
        // The skin may sit on a child of the body, so the nearest object upward with a collider
        // stands for it.
        Object* body = &skin->object();
        while (body && !body->GetComponent<Collider>()) body = body->parent();
        const Collider* c = body ? body->GetComponent<Collider>() : nullptr;
        if (c && !c->enabled() && !Ours(*body) &&
            Distance(body->position(), eye) < nearFadeDistance + kCarcassReach)
            renderers.push_back(skin);
    }
    WorldShape line;
    line.kind = WorldShape::Kind::Capsule;
    line.p0 = pivot;
    line.p1 = eye;
    line.radius = cameraRadius;
    // Near takes a box, so the line's bounds are sorted per axis and widened: pivot x 5, eye x 2
    // and a fade distance of 1 give 1 to 6. The callback then tests the exact shapes.
    const Vec3 r{nearFadeDistance, nearFadeDistance, nearFadeDistance};
    const Vec3 lo{std::min(pivot.x, eye.x), std::min(pivot.y, eye.y), std::min(pivot.z, eye.z)};
    const Vec3 hi{std::max(pivot.x, eye.x), std::max(pivot.y, eye.y), std::max(pivot.z, eye.z)};
    for (const SolidVolumes* set : engine().registries.Of<SolidVolumes>())
        set->Near(lo - r, hi + r, [&](const SolidVolume& v) {
            if (v.mesh < 0 || static_cast<std::size_t>(v.mesh) >= set->meshes.size()) return;
            const WorldShape shape = v.Shape();
            // On the line of sight only a seeThrough volume fades; one that touches the lens
            // sphere fades either way.
            if (!(v.seeThrough && Overlap(line, shape)) && !Overlap(lens, shape)) return;
            if (InstancedMesh* m = set->meshes[static_cast<std::size_t>(v.mesh)].Get())
                copies.emplace_back(m, v.instance);
        });
}

// Clears all the marks, sets them again on what occludes now, then eases every entry toward its
// goal. With fadeOccluders off nothing gets marked, so whatever was dimmed returns to full by the
// same path.
void OrbitCameraRig::Fade(Vec3 pivot, Vec3 eye, float dt) {
    for (Faded& f : faded_) f.occluding = false;
    for (FadedCopy& f : fadedCopies_) f.occluding = false;
    if (fadeOccluders) {
        std::vector<Component*> renderers;
        std::vector<std::pair<InstancedMesh*, std::uint32_t>> copies;
        Occluders(pivot, eye, renderers, copies);
        for (Component* r : renderers) {
            auto it = std::find_if(faded_.begin(), faded_.end(),
                                   [r](const Faded& f) { return f.renderer.Get() == r; });
            // The base alpha is taken once, on entry, while the renderer still has its own value.
            // Taken again during a fade, it would be the dimmed one, and the renderer would not
            // get back to full.
            if (it == faded_.end())
                it = faded_.insert(faded_.end(), {r->HandleTo<Component>(), *AlphaOf(*r), 1, false});
            it->occluding = true;
        }
        for (const auto& copy : copies) {
            InstancedMesh* mesh = copy.first;
            const std::uint32_t instance = copy.second;
            auto it = std::find_if(fadedCopies_.begin(), fadedCopies_.end(), [&](const FadedCopy& f) {
                return f.mesh.Get() == mesh && f.instance == instance;
            });
            if (it == fadedCopies_.end())
                it = fadedCopies_.insert(fadedCopies_.end(),
                                         {mesh->HandleTo<InstancedMesh>(), instance, 1, false});
            it->occluding = true;
        }
    }
    // With fadeSeconds 0.5 and dt 0.1 the step is 0.2, so a fade toward 0.3 runs 1, 0.8, 0.6, 0.4,
    // 0.3.
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    auto toward = [&](float& fade, bool occluding) {
        const float goal = occluding ? Clamp01(occluderAlpha) : 1;
        fade = fade < goal ? std::min(goal, fade + step) : std::max(goal, fade - step);
    };
    // The alpha is written before the entry is dropped, so the last write, at fade 1, restores the
    // base value.
    std::erase_if(faded_, [&](Faded& f) {
        Component* r = f.renderer.Get();
        if (!r) return true;
        toward(f.fade, f.occluding);
        *AlphaOf(*r) = f.baseAlpha * f.fade;
        return !f.occluding && f.fade >= 1;
    });
    std::erase_if(fadedCopies_, [&](FadedCopy& f) {
        InstancedMesh* m = f.mesh.Get();
        if (!m) return true;
        toward(f.fade, f.occluding);
        const bool gone = !f.occluding && f.fade >= 1;
        m->SetFade(f.instance, gone ? 1 : f.fade);
        return gone;
    });
}

void OrbitCameraRig::RestoreFaded() {
    for (Faded& f : faded_)
        if (Component* r = f.renderer.Get()) *AlphaOf(*r) = f.baseAlpha;
    faded_.clear();
    for (FadedCopy& f : fadedCopies_)
        if (InstancedMesh* m = f.mesh.Get()) m->SetFade(f.instance, 1);
    fadedCopies_.clear();
}

// The fades are eased only from LateUpdate, so a rig that stops updating has to restore them here
// in one go.
void OrbitCameraRig::OnDisabled() {
    RestoreFaded();
    placed_ = false;
}

void OrbitCameraRig::LateUpdate() {
    Object* target = follow.Get();
    if (!target) return;
    const float dt = engine().time.unscaledDeltaTime;
    const float heading = target->rotation().YawDeg();

    Vec2 look = readsInput ? engine().input.command().look : Vec2{};
    const Vec2 move = readsInput ? engine().input.command().move : Vec2{};
    const bool held = move.x != 0 || move.y != 0;
    sinceLook_ = look.x != 0 || look.y != 0 ? 0 : sinceLook_ + dt;
    // pitchDegreesPerAxis is the look that covers the whole axis: at 60, a look.y of 15 lowers it
    // by 0.25, toward the bottom orbit. Zero turns vertical look off.
    verticalAxis = Clamp01(verticalAxis - (pitchDegreesPerAxis > 0 ? look.y / pitchDegreesPerAxis : 0));
    if (recenterDegPerSecond > 0) {
        // A held stick freezes the view where it is (the wolf's movement reads the stick in it); once
        // let go, the view settles behind the wolf it steered.
        if (held && sinceMove_ > 0) desiredYaw_ = yaw_;
        // Remembers that the stick was used, so recentring goes on after the target stops, until
        // the gap is under half a degree.
        steered_ = steered_ || held;
        // Must follow the freeze test above, which needs last frame's value to recognise the first
        // frame of a hold.
        sinceMove_ = held ? 0 : sinceMove_ + dt;
        desiredYaw_ += look.x;
        const bool moving = (target->position() - lastTarget_).SqrLength() > 1e-8f;
        if (placed_ && !held && (moving || steered_) && sinceLook_ >= recenterDelay &&
            sinceMove_ >= recenterDelay) {
            // The clamp limits the speed: at 90 degrees per second and a dt of 0.02, a gap of 40
            // closes by 1.8 this frame.
            const float gap = DeltaAngle(desiredYaw_, heading + yawDeg);
            desiredYaw_ += std::clamp(gap, -recenterDegPerSecond * dt, recenterDegPerSecond * dt);
            if (std::fabs(gap) < 0.5f) steered_ = false;
        }
        if (!placed_) desiredYaw_ = heading + yawDeg;
    } else {
        // Without recentring the look adds up in an offset from the heading, so the view turns
        // along with the target.
        offset_ += look.x;
        desiredYaw_ = heading + yawDeg + offset_;
    }
    lastTarget_ = target->position();

    if (!placed_) {
        yaw_ = desiredYaw_;
        axis_ = verticalAxis;
    } else {
        // Eases the wrapped gap, so 350 to 10 turns by 20 and not back by 340. With dt equal to
        // damping about 63% of it closes, here 12.6 degrees.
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
    // The orbit is centred on the target but obstacles are searched from the pivot, which may be
    // another object, so direction and length are measured anew. If the two points coincide,
    // `back` avoids a division by zero.
    const Vec3 reach = wanted - pivot;
    const float length = reach.Length();
    const Vec3 direction = length > 1e-5f ? reach / length : back;
    const float allowed = Avoid(pivot, direction, length);
    // In at once, so no wall comes between; back out gently.
    distance_ =
        !placed_ || allowed < distance_ ? allowed : distance_ + (allowed - distance_) * Closing(damping, dt);
    // Comes after the easing, since the eased distance can itself land in a body that Avoid set
    // aside.
    distance_ = ClearOfNearBodies(pivot, direction, distance_);
    placed_ = true;
    Vec3 eye = pivot + direction * distance_;
    // Nowhere clear on the line (the target's face in a body): the view rises over it.
    for (float lift = 0.2f; lift <= 2.0f && Blocked(eye); lift += 0.2f)
        if (!Blocked(eye + Vec3{0, lift, 0})) eye = eye + Vec3{0, lift, 0};
    object().SetPosition(eye);
    object().LookAt(pivot);
    if (shake > 0) {
        // Two incommensurate wobbles: a jolt without a visible rhythm, the same in every run.
        const double t = engine().time.unscaledTime;
        const Vec3 jolt = object().right() * static_cast<float>(std::sin(t * 71.0)) +
                          Vec3{0, static_cast<float>(std::sin(t * 53.0 + 1.3)), 0};
        // A jolt never throws the lens into what it keeps out of.
        if (!Blocked(eye + jolt * shake)) object().SetPosition(eye + jolt * shake);
        // Decays by elapsed time, whatever the frame rate. The cut-off at 5 mm ends the shake,
        // which the decay would only keep shrinking.
        shake *= std::exp(-kShakeFalloff * dt);
        if (shake < 0.005f) shake = 0;
    }
    if (engine().device.drawn) Fade(pivot, object().position(), dt);  // from where the lens ends up
}

}  // namespace fw
