// A node of a scene: name, tag, active flag, ordered children, a transform and its components.
// Objects own their children and components. Create them through Engine::CreateObject.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace fw {

class Engine;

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

    // Transform. Local values are relative to the parent; world values are derived on demand.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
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

private:
    friend class Engine;
    friend class Component;
    Object(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component, PhaseMask phases);
    void RecomputeActive(bool parentActive, std::vector<Object*>& changed);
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
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace fw
