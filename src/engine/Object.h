// A node of a scene: name, tag, active flag, ordered children, a transform and its components.
// Objects own their children and components. Create them through Engine::CreateObject.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mat4.h"
#include "engine/Math.h"

namespace fw {

class Engine;
class Object;
class Widget;

// A local transform value of an Object (Vec3 or Quat). It reads as the value; assigning it (=, +=, -=)
// tells its object that the world transforms below it are stale. Members are read through `->` or
// get(): a write to one component (`localPosition.x = 1`) would go unseen, so it does not compile.
template <class T>
class LocalValue {
public:
    LocalValue(Object& owner, T initial) : value_(initial), owner_(&owner) {}
    LocalValue(const LocalValue&) = delete;

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    LocalValue& operator=(const T& v);
    LocalValue& operator=(const LocalValue& o) { return *this = o.value_; }
    LocalValue& operator+=(const T& v) { return *this = value_ + v; }
    LocalValue& operator-=(const T& v) { return *this = value_ - v; }

    template <class U>
    auto operator+(const U& o) const {
        return value_ + o;
    }
    template <class U>
    auto operator-(const U& o) const {
        return value_ - o;
    }
    template <class U>
    auto operator*(const U& o) const {
        return value_ * o;
    }
    template <class U>
    auto operator/(const U& o) const {
        return value_ / o;
    }
    T operator-() const { return -value_; }
    bool operator==(const T& o) const { return value_ == o; }

private:
    T value_;
    Object* owner_;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Engine& engine() const { return *engine_; }
    ObjectHandle GetHandle() const { return ObjectHandle(life_); }
    bool IsDestroyed() const { return destroyed_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    Object* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Object* GetChild(std::size_t index) const;              // nullptr when out of range
    Object* FindChild(const std::string& childName) const;  // direct children, active or not
    // Keeps the local transform unless `keepWorld`; nullptr makes it a root.
    void SetParent(Object* newParent, bool keepWorld = false);
    int siblingIndex() const;

    // Transform. Local values are relative to the parent (metres; scale as a factor per local axis).
    // World values are cached per object and recomputed on the first read after a local value of the
    // object or of one of its ancestors changed (or the object changed parent), so a read is O(1) while
    // nothing above it moved.
    LocalValue<Vec3> localPosition{*this, {}};
    LocalValue<Quat> localRotation{*this, {}};
    LocalValue<Vec3> localScale{*this, {1, 1, 1}};
    Vec3 position() const { return World().position; }
    Quat rotation() const { return World().rotation; }
    // The parents' scales multiplied per axis, ignoring the skew that a non-uniform scale under a
    // rotation would add.
    Vec3 lossyScale() const { return World().scale; }
    // Local to world: position() * rotation() * lossyScale(), so it agrees with them.
    const Mat4& localToWorldMatrix() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    void LookAt(Vec3 worldTarget);
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), PhaseMask::Of<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Widgets (ui/Widget.h) on this object and its descendants, shown or hidden, so that the layout
    // skips subtrees without any.
    int widgetsInSubtree() const { return widgetsBelow_; }
    // The object's first widget (what GetComponent<Widget>() finds), without a search; null when none.
    Widget* firstWidget() const;

private:
    friend class Engine;
    friend class Component;
    Object(Engine& engine, std::string name);
    template <class T>
    friend class LocalValue;
    void Attach(std::unique_ptr<Component> component, PhaseMask phases);
    void RecomputeActive(bool parentActive, std::vector<Object*>& changed);
    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const WorldTransform& World() const {
        if (worldDirty_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    // Marks this object's world stale, and so every descendant's. A stale object's descendants are all
    // stale already, so the walk stops there.
    void TransformChanged();
    // Adds `delta` to the widget count of this object and its ancestors.
    void CountWidgets(int delta);
    void WidgetGone(const Component& gone);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    Engine* engine_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<detail::LifeBlock<Object>> life_ = std::make_shared<detail::LifeBlock<Object>>();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool survivesLoads_ = false;
    bool childrenHoled_ = false;  // a destroyed child waits to leave children_
    int widgetsBelow_ = 0;
    Component* firstWidget_ = nullptr;
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;
    mutable WorldTransform world_;
    mutable Mat4 matrix_;
};

template <class T>
LocalValue<T>& LocalValue<T>::operator=(const T& v) {
    value_ = v;
    owner_->TransformChanged();
    return *this;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* Component::CachedComponent(Handle<T>& cache) const {
    if (T* held = cache.Get()) return held;
    T* found = object_->GetComponent<T>();
    if (found) cache = found->template HandleTo<T>();
    return found;
}

// Here rather than out of line: every update loop asks it of every component.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

}  // namespace fw
