// Base of every behaviour. Callbacks, in the order the engine calls them:
//   OnCreated   once, when the object is first active in the hierarchy
//   OnEnabled   each time the component becomes enabled and active in the hierarchy
//   Start       once, before the first update, if enabled then
//   FixedStep   every fixed step (0.02 s of scaled time; none while the time scale is 0)
//   Update, LateUpdate   every frame, while enabled and active
//   OnDisabled  each time it stops being enabled and active
//   OnDestroyed when its object is destroyed or its scene unloaded (only if OnCreated ran)
// The engine catches anything a callback throws and writes it to the error log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Sequence.h"

namespace fw {

class Engine;
class Object;
class Collider;
struct SequenceState;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (defined in Object.h).
    inline bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Timed sequences this component owns; see Sequence.h. Starting one on an inactive object does
    // nothing and returns an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    // Calls `fn` after `seconds` of scaled time, as a sequence of this component.
    SequenceHandle Invoke(std::function<void()> fn, float seconds);

    template <class T = Component>
    Handle<T> HandleTo() {
        return Handle<T>(life_);
    }

    // Shorthands for the owning object's lookups.
    template <class T>
    T* GetComponent() const;
    // GetComponent for a lookup made every frame: what `cache` holds, searched for again only once it
    // reads empty (nothing found yet, or the component found was destroyed).
    template <class T>
    T* CachedComponent(Handle<T>& cache) const;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void Start() {}
    virtual void FixedStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    Component() = default;

private:
    friend class Object;
    friend class Engine;
    // Joins or leaves the engine's list of its kind (Registry.h); called just before OnEnabled and just
    // after OnDisabled.
    virtual void SetListed(bool on) { (void)on; }
    Object* object_ = nullptr;
    Engine* engine_ = nullptr;
    std::shared_ptr<detail::LifeBlock<Component>> life_ = std::make_shared<detail::LifeBlock<Component>>();
    bool enabled_ = true;
    bool created_ = false;
    bool enabledState_ = false;  // OnEnabled ran without a matching OnDisabled
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool widget_ = false;                    // counted in its object's widgetsInSubtree()
    bool inPhases_ = false;                  // in the engine's per-frame lists (enabled and started)
    bool wants_[3] = {};                     // overrides FixedStep, Update, LateUpdate
    std::uint64_t order_ = 0;                // when it was added, among all components of the engine
    std::size_t registryIndex_ = 0;          // its slot in the engine's list of every component
    std::int64_t startKey_ = 0;              // its place among the components waiting to start
    std::vector<SequenceState*> sequences_;  // live ones it owns, oldest first
};

// Which per-frame callbacks a component class overrides, so the engine calls only those. A class that
// does not override a callback names the base's member, whose type says so.
struct PhaseMask {
    bool fixedStep = true, update = true, lateUpdate = true;
    template <class T>
    static PhaseMask Of() {
        return {!std::is_same_v<decltype(&T::FixedStep), void (Component::*)()>,
                !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
    }
};

}  // namespace fw
