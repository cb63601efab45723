#include "hunt/WolfMovement.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/InputReader.h"

namespace fw {

void WolfMovement::Start() { planeY_ = object().position().y; }

Vec3 WolfMovement::StickDirection() const {
    auto* reader = CachedComponent(reader_);
    Vec2 s = reader ? reader->stick() : Vec2{};
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (Object* v = view.Get()) {
        forward = v->forward();
        forward.y = 0;
        forward = forward.SqrLength() > 1e-8f ? forward.Normalized() : Vec3{0, 0, 1};
        right = Cross({0, 1, 0}, forward);
    }
    return right * s.x + forward * s.y;
}

// Moves `position` (x and z) onto the walkable ground if it left it, and returns the ground height there:
// the terrain's where there is one, as the mesh only approximates it.
float WolfMovement::GroundUnder(Vec3& position) const {
    NavMesh* mesh = NavMeshSurface::Current();
    Vec3 onMesh;
    if (!mesh || !mesh->Project(position, &onMesh))
        return TerrainSurface::GroundHeight(position.x, position.z, planeY_);
    position.x = onMesh.x;
    position.z = onMesh.z;
    return TerrainSurface::GroundHeight(onMesh.x, onMesh.z, onMesh.y);
}

void WolfMovement::PlayClip(const char* name) {
    auto* anim = CachedComponent(animation_);
    if (anim && anim->State(name) && !anim->IsPlaying(name) && !anim->IsPlaying("Bite"))
        anim->CrossFade(name, 0.15f);
}

void WolfMovement::Update() {
    const float dt = engine().time.deltaTime;
    if (dt <= 0) return;
    auto* reader = CachedComponent(reader_);
    if (reader && reader->TakeJump() && grounded_) {
        grounded_ = false;
        verticalSpeed_ = jumpSpeed;
        PlayClip("Jump");
    }

    Vec3 dir = StickDirection();
    Vec3 from = object().position();
    Vec3 to = from + dir * (speed * dt);
    float ground = GroundUnder(to);
    if (grounded_) {
        to.y = ground;
    } else {
        verticalSpeed_ -= gravity * dt;
        to.y = from.y + verticalSpeed_ * dt;
        if (to.y <= ground) {
            to.y = ground;
            verticalSpeed_ = 0;
            grounded_ = true;
        }
    }
    object().SetPosition(to);

    Vec3 heading{dir.x, 0, dir.z};
    if (heading.SqrLength() > 1e-6f) {
        object().SetRotation(RotateTowards(object().rotation(), Quat::LookRotation(heading), turnSpeed * dt));
        if (grounded_) PlayClip("Run");
    } else if (grounded_) {
        PlayClip("Idle");
    }
}

}  // namespace fw
