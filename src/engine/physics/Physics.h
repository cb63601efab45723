// The collider world of an engine: trigger contacts after every fixed step, and ray casts.
//
//   fw::RaycastHit hit;
//   if (fw::Physics::Raycast(eye, forward, 20, &hit) && hit.collider->tag() == "Player") ...
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/Shape.h"

namespace fw {

class Collider;
class Engine;
class Object;

constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "ignore ray cast", as mainstream engines' default mask.
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Vec3 point;
    float distance = 0;
};

class PhysicsWorld {
public:
    // The world of `engine`, made on first use. It lives in the engine's fixed-step hook, so it ends
    // with the engine.
    static PhysicsWorld& Of(Engine& engine);

    // Both cost what the collider itself holds (its contacts), not what the world holds.
    void Add(Collider& c);
    void Remove(Collider& c);  // forgets its contacts without reporting exits

    // Finds the contacts of the enabled colliders and reports enters and exits. Run after each fixed step.
    void Step();

    // First collider hit along `direction` (need not be unit) within `maxDistance`, triggers included.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit,
                 std::uint32_t layerMask) const;

    // Every collider hit along `direction` within `maxDistance`, nearest first, triggers included.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask) const;

    // Every collider whose shape touches `shape`, triggers included, in the order they were added.
    std::vector<Collider*> Overlapping(const WorldShape& shape, std::uint32_t layerMask) const;

    std::size_t colliderCount() const { return colliders_.size() - holes_; }
    std::size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Handle<Collider> a, b;
        std::uint64_t stamp;
    };
    struct Event {
        std::uint64_t key;
        Handle<Collider> a, b;
        bool enter;
    };
    void Dispatch(const Event& e);
    void Forget(std::uint64_t key, const Contact& contact, const Collider* except);
    void Compact();

    // In the order they were added (a ray's ties go to the earlier one); a removed one leaves a hole
    // until the next step.
    std::vector<Handle<Collider>> colliders_;
    std::size_t holes_ = 0;
    std::unordered_map<std::uint64_t, Contact> contacts_;
    std::uint64_t stamp_ = 0;
};

namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
             std::uint32_t layerMask = kDefaultRaycastLayers);
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask = kDefaultRaycastLayers);
std::vector<Collider*> OverlapAll(const WorldShape& shape, std::uint32_t layerMask = kDefaultRaycastLayers);
}  // namespace Physics

}  // namespace fw
