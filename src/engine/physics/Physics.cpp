/*
 * Finds trigger pairs after each fixed step and answers ray and overlap queries over the same list
 * of colliders. A collider holds its slot in that list and the keys of its contacts, and these
 * must stay in step with the world's list and map. Step updates the contact map and queues events
 * first, and only then lets Dispatch run callbacks, which may add or remove colliders.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/detail/Guarded.h"
#include "engine/physics/Collider.h"

namespace fw {
namespace {

// The smaller serial goes in the upper half, so both orders of a pair give one key: serials 3 and
// 7 yield 3 << 32 | 7 whichever comes first.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    std::uint64_t x = a.serial(), y = b.serial();
    return x < y ? (x << 32 | y) : (y << 32 | x);
}

using detail::Guarded;

// Tells `self`, its listeners and the enabled components of its object about `other`.
void Notify(Collider& self, Collider& other, bool enter) {
    Guarded(self, "trigger event", [&] { (enter ? self.onTriggerEnter : self.onTriggerExit).Invoke(other); });
    // A callback may change the component list, so handles are collected first and each is
    // resolved again just before its call.
    std::vector<Handle<Component>> receivers;
    for (auto& c : self.object().components()) receivers.push_back(c->HandleTo());
    Handle<Collider> otherHandle = other.HandleTo<Collider>();
    for (auto& h : receivers) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !otherHandle) continue;
        if (enter)
            Guarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
        else
            Guarded(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    // The map holds only weak pointers; the hook's capture owns the world. An engine later made at
    // the same address finds an expired slot and gets a new world.
    static std::unordered_map<const Engine*, std::weak_ptr<PhysicsWorld>> worlds;
    auto& slot = worlds[&engine];
    if (auto live = slot.lock()) return *live;
    auto world = std::make_shared<PhysicsWorld>();
    engine.AddFixedStepHook([world] { world->Step(); });
    slot = world;
    return *world;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.worldSlot_ >= 0) return;
    c.worldSlot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c.HandleTo<Collider>());
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.worldSlot_ >= 0) {
        // Emptying the handle instead of erasing it keeps the other colliders' slots right;
        // Compact closes the hole at the next step.
        colliders_[static_cast<std::size_t>(c.worldSlot_)].Reset();
        c.worldSlot_ = -1;
        ++holes_;
    }
    // The key list is emptied before the loop and Forget is told to skip this collider, so nothing
    // alters the keys being walked.
    for (std::uint64_t key : std::exchange(c.contactKeys_, {}))
        if (auto it = contacts_.find(key); it != contacts_.end()) {
            Forget(key, it->second, &c);
            contacts_.erase(it);
        }
}

// Takes `key` off the lists of the contact's colliders (but `except`'s, being cleared).
void PhysicsWorld::Forget(std::uint64_t key, const Contact& contact, const Collider* except) {
    for (const Handle<Collider>* h : {&contact.a, &contact.b})
        if (Collider* c = h->Get(); c && c != except) std::erase(c->contactKeys_, key);
}

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    std::erase_if(colliders_, [](const Handle<Collider>& h) { return !h; });
    // Order is kept while slots are renumbered: with A, a hole and C, C moves from slot 2 to slot
    // 1.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldSlot_ = static_cast<int>(i);
    holes_ = 0;
}

void PhysicsWorld::Step() {
    Compact();
    // Pairs found in this step get this number; a contact still carrying an older one after the
    // sweep has ended.
    ++stamp_;
    struct Entry {
        Collider* c;
        WorldShape shape;
        Bounds bounds;
    };
    // Shapes are computed once per collider here. Raw pointers suffice because no trigger callback
    // runs before the events go out below.
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (auto& h : colliders_)
        if (Collider* c = h.Get()) {
            WorldShape s = c->worldShape();
            entries.push_back({c, s, BoundsOf(s)});
        }
    // Sweep along x: only neighbours whose x ranges overlap are tested.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.bounds.min.x != b.bounds.min.x ? a.bounds.min.x < b.bounds.min.x
                                                : a.c->serial() < b.c->serial();
    });
    std::vector<Event> events;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        // Starts are sorted, so the first one past a's end rules out the rest: if a spans 0 to 2,
        // a start at 2 is still tested and one at 2.1 ends the loop.
        for (std::size_t j = i + 1; j < entries.size() && entries[j].bounds.min.x <= a.bounds.max.x; ++j) {
            const Entry& b = entries[j];
            if (!a.c->isTrigger && !b.c->isTrigger) continue;
            if (&a.c->object() == &b.c->object()) continue;
            if (!a.bounds.Overlaps(b.bounds) || !Overlap(a.shape, b.shape)) continue;
            std::uint64_t key = PairKey(*a.c, *b.c);
            auto it = contacts_.find(key);
            if (it != contacts_.end()) {
                it->second.stamp = stamp_;
                continue;
            }
            Collider* first = a.c->serial() < b.c->serial() ? a.c : b.c;
            Collider* second = first == a.c ? b.c : a.c;
            contacts_[key] = {first->HandleTo<Collider>(), second->HandleTo<Collider>(), stamp_};
            first->contactKeys_.push_back(key);
            second->contactKeys_.push_back(key);
            events.push_back({key, first->HandleTo<Collider>(), second->HandleTo<Collider>(), true});
        }
    }
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.stamp != stamp_) {
            events.push_back({it->first, it->second.a, it->second.b, false});
            Forget(it->first, it->second, nullptr);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    // The map has no fixed order, so sorting makes the order of callbacks depend only on the
    // pairs.
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.enter != y.enter ? !x.enter : x.key < y.key;  // exits first, then by pair
    });
    for (const Event& e : events) Dispatch(e);
}

void PhysicsWorld::Dispatch(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    // A contact still in the map vouches for an enter. An exit's contact is already erased, so
    // there the colliders' own state decides.
    if (e.enter) {
        // An earlier callback of this step may have disabled one of them.
        if (!contacts_.contains(e.key)) return;
    } else if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
        return;
    }
    Notify(*a, *b, e.enter);
    // The first call may have destroyed either collider, so both handles are resolved again.
    if ((a = e.a.Get()) && (b = e.b.Get())) Notify(*b, *a, e.enter);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    Vec3 dir = direction.Normalized();
    // A zero direction has no line to follow, and the negated comparison also turns away a NaN
    // distance.
    if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return hits;
    for (auto& h : colliders_) {
        Collider* c = h.Get();
        if (!c) continue;
        int layer = c->object().layer;
        // Shifting by a layer outside 0 to 31 would be undefined, so such an object matches no
        // mask.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        float d;
        if (RayCast(c->worldShape(), origin, dir, maxDistance, d))
            hits.push_back({c, &c->object(), origin + dir * d, d});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlapping(const WorldShape& shape, std::uint32_t layerMask) const {
    std::vector<Collider*> found;
    const Bounds box = BoundsOf(shape);
    for (auto& h : colliders_) {
        Collider* c = h.Get();
        if (!c) continue;
        const int layer = c->object().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        const WorldShape other = c->worldShape();
        if (box.Overlaps(BoundsOf(other)) && Overlap(shape, other)) found.push_back(c);
    }
    return found;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit,
                           std::uint32_t layerMask) const {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask);
    // On a miss the caller's hit keeps its old contents.
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, std::uint32_t layerMask) {
    return PhysicsWorld::Of(engine()).Raycast(origin, direction, maxDistance, hit, layerMask);
}
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
    return PhysicsWorld::Of(engine()).RaycastAll(origin, direction, maxDistance, layerMask);
}
std::vector<Collider*> OverlapAll(const WorldShape& shape, std::uint32_t layerMask) {
    return PhysicsWorld::Of(engine()).Overlapping(shape, layerMask);
}
}  // namespace Physics

}  // namespace fw
