/*
 * Moves the wolf once per frame in a fixed order: jump, turn, step along the new facing, then
 * settle on the ground. StickDirection gives the wanted way in world axes, GroundUnder corrects
 * the step and supplies the height, and PlayClip follows the outcome. `grounded_` chooses between
 * sticking to the ground and falling under gravity.
 */
#include "hunt/WolfMovement.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/InputReader.h"

namespace fw {

void WolfMovement::Start() { planeY_ = object().position().y; }

Vec3 WolfMovement::StickDirection() {
    auto* reader = CachedComponent(reader_);
    const Vec2 s = reader ? reader->stick() : Vec2{};
    if (s.x == 0 && s.y == 0) {
        heldOctant_ = -1;
        return {};
    }
    // Octants count clockwise from stick up, so a stick pushed fully right is 90 degrees and gives
    // 2.
    const int octant = static_cast<int>(std::lround(std::atan2(s.x, s.y) / (kPi / 4))) & 7;
    if (octant != heldOctant_) {
        // The view's heading is taken afresh here and then held while the octant lasts. A view
        // looking straight up or down has no heading, which leaves 0, the world axes.
        frameYaw_ = 0;
        if (Object* v = view.Get()) {
            const Vec3 f = v->forward();
            if (f.x * f.x + f.z * f.z > 1e-8f) frameYaw_ = std::atan2(f.x, f.z) / kDeg2Rad;
        }
        heldOctant_ = octant;
    } else {
        frameYaw_ += engine().input.command().look.x;  // the player turning the view turns the way too
    }
    const Quat frame = Quat::AngleAxis(frameYaw_, {0, 1, 0});
    return frame * Vec3{0, 0, 1} * s.y + frame * Vec3{1, 0, 0} * s.x;
}

// Moves `position` (x and z) onto the walkable ground if it left it, and returns the ground height there:
// the terrain's where there is one, as the mesh only approximates it.
float WolfMovement::GroundUnder(Vec3& position) const {
    NavMesh* mesh = NavMeshSurface::Current();
    Vec3 onMesh;
    // Off the mesh's reach, x and z stay as they were and the starting height is passed instead of
    // a mesh height.
    if (!mesh || !mesh->Project(position, &onMesh))
        return TerrainSurface::GroundHeight(position.x, position.z, planeY_);
    position.x = onMesh.x;
    position.z = onMesh.z;
    return TerrainSurface::GroundHeight(onMesh.x, onMesh.z, onMesh.y);
}

void WolfMovement::PlayClip(const char* name) {
    auto* anim = CachedComponent(animation_);
    // A clip already playing is not restarted, and a bite is left to finish.
    if (anim && anim->State(name) && !anim->IsPlaying(name) && !anim->IsPlaying("Bite"))
        anim->CrossFade(name, 0.15f);
}

void WolfMovement::Update() {
    const float dt = engine().time.deltaTime;
    // A stopped clock leaves here before the reader is asked, so no jump is taken during a pause.
    if (dt <= 0) return;
    auto* reader = CachedComponent(reader_);
    if (reader && reader->TakeJump() && grounded_) {
        grounded_ = false;
        verticalSpeed_ = jumpSpeed;
        PlayClip("Jump");
    }

    const Vec3 wanted = StickDirection();
    Vec3 heading{wanted.x, 0, wanted.z};
    const bool steering = heading.SqrLength() > 1e-6f;
    if (steering)
        object().SetRotation(RotateTowards(object().rotation(), Quat::LookRotation(heading), turnSpeed * dt));
    // Along the way it faces, at the share of the stick it faces into.
    const Vec3 facing = object().forward();
    // The cosine of the angle still to turn: at 60 degrees the wolf moves at half speed, from 90
    // degrees on it turns on the spot.
    const float into =
        steering ? std::max(0.0f, Dot(Vec3{facing.x, 0, facing.z}.Normalized(), heading.Normalized())) : 0;
    const Vec3 dir = Vec3{facing.x, 0, facing.z}.Normalized() * (heading.Length() * into);
    Vec3 from = object().position();
    Vec3 to = from + dir * (speed * dt);
    // May shift `to` sideways onto the mesh, so it has to run before the height is set.
    float ground = GroundUnder(to);
    if (grounded_) {
        to.y = ground;
    } else {
        // With the defaults a jump over level ground rises about 0.9 metres and lasts about 0.6
        // seconds.
        verticalSpeed_ -= gravity * dt;
        to.y = from.y + verticalSpeed_ * dt;
        if (to.y <= ground) {
            to.y = ground;
            verticalSpeed_ = 0;
            grounded_ = true;
        }
    }
    object().SetPosition(to);

    // In the air neither clip is asked for, so "Jump" is not cut off.
    if (steering) {
        if (grounded_) PlayClip("Run");
    } else if (grounded_) {
        PlayClip("Idle");
    }
}

}  // namespace fw
