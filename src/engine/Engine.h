// The engine: objects and their lifecycle, the frame loop, timed sequences, scenes, time, device state,
// randomness, the preference store and the service fronts. One engine is current at a time
// (Engine::Current()); tests make a fresh one per case.
//
// One frame (Step):
//   starts → fixed steps (each followed by the fixed-step hooks, where triggers report) → update →
//   sequences waiting for a frame or for seconds resume → late update → draw hooks →
//   sequences waiting for the end of the frame → deferred destruction → a pending scene load.
// A frame that is drawn then goes through Present before the renderer reads the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Sequence.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/input/InputActions.h"

namespace fw {

struct SequenceState;

// Progress of an asynchronous scene load: rises to 0.9 while loading, then the scene replaces the
// current one at the end of a frame and `isDone` turns true (progress 1).
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // ---- Objects
    // A new root (or child of `parent`), active. Outside a build batch the lifecycle of components added
    // to it runs at once; inside one (scene builds, Instantiate) it runs when the batch closes.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Builds a subtree with `build`, then runs created/enabled object by object in hierarchy order.
    Object& Instantiate(const std::function<void(Object&)>& build, Object* parent = nullptr,
                        std::string name = "Instance");
    // Deferred to the end of the frame; safe from any callback. `delaySeconds` > 0 waits scaled time.
    void Destroy(Object& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);

    Object* Find(const std::string& name, bool includeInactive = false) const;
    Object* FindWithTag(const std::string& tag) const;  // first active object
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // ---- Scenes
    // Build indices follow registration order, from 0.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaced at the end of the frame; the latest request of a frame wins. Unknown names log an error.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    // Loads now, outside any frame (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // ---- Frames
    void Step(float dt);
    void RunFrames(int frames, float dt);
    // Steps until `done` or `maxSeconds` of unscaled time pass; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds, float dt = 1.0f / 60);
    using Hook = std::function<void()>;
    int AddFixedStepHook(Hook hook);
    int AddDrawHook(Hook hook);
    void RemoveHook(int id);
    // The present stage of a frame that is drawn, between Step and the renderer, which only reads: the
    // game pushes what shows. Each enabled Animator lets its look react to the game's state, then poses
    // its rig. Headless runs never call it, so nothing done here may change the play.
    void Present();

    // ---- Application
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // A full-screen overlay (an ad) covers the game, as on a phone where the game is paused behind it:
    // components, fixed steps, sequences, destruction and loads stand still while real time and the
    // draw hooks (services, the renderer) go on. Changing it sends the application pause notification.
    void SetCovered(bool covered);
    bool covered() const { return covered_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- State
    Time time;
    DeviceState device;
    Random random;
    Services services;
    // The player's actions, sampled at the start of each frame (InputActions.h).
    InputActions input;
    // Dense lists of enabled components by kind (Registry.h); declared before the objects so they
    // outlive them.
    Registries registries;
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> store);

private:
    friend class Object;
    friend class Component;
    friend void detail::SetWait(Sequence::Handle, WaitKind, double, std::shared_ptr<SequenceState>);
    friend void detail::SetWaitUntil(Sequence::Handle, std::function<bool()>);

    // Used by Object, Component and sequences.
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    // Stops `only` (when `owner` is null or owns it), else every sequence of `owner` or, with no owner,
    // of the components of `ownerObject`.
    void StopSequences(const Component* owner, const Object* ownerObject, const SequenceState* only);
    void SetWait(SequenceState& s, WaitKind kind, double seconds, std::shared_ptr<SequenceState> other);
    bool inBatch() const { return batchDepth_ > 0; }
    void Reconcile(Object& object);
    void OnActiveChanged(const std::vector<Object*>& changed);
    void Register(Component& c, PhaseMask phases);

    struct SceneInfo {
        std::string name;
        SceneBuilder build;
    };
    struct HookEntry {
        int id;
        Hook fn;
        bool draw;  // else a fixed-step hook
    };
    int SceneIndex(const std::string& name) const;  // -1 when not registered
    void FlushStarts();
    void RunFixedSteps();
    // The per-frame callers of one phase: the enabled, started components that override it, in the
    // order they were added. Leaving marks the entry (`c` null) and the list is compacted before the
    // next walk, so leaving is O(log n) and a walk reads no flags but the one pointer.
    enum class Phase { Fixed, Update, Late };
    struct PhaseEntry {
        std::uint64_t order;
        Component* c;
    };
    struct PhaseList {
        std::vector<PhaseEntry> entries;
        std::size_t cursor = 0;  // next entry of the walk under way
        bool walking = false;
        bool holes = false;
    };
    template <class Fn>
    void Walk(Phase phase, Fn fn);
    void JoinPhases(Component& c);
    void LeavePhases(Component& c);
    void StopOwned(Component& c);
    void ResumeSequences(bool endOfFrame);
    void Resume(SequenceState& s);
    void Finish(SequenceState& s);
    void CompactSequences();
    void DestroyPending();
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& c);
    void Unregister(Component& c);
    void PerformLoad(int index);
    void ReconcileTree(Object& root);
    enum class HookStage { FixedStep, Draw };
    void RunHooks(HookStage stage);
    void CompactChildren();

    std::vector<std::unique_ptr<Object>> roots_;
    // Every registered component in registration order; a destroyed one leaves a null slot until the
    // holes are more than half the list.
    std::vector<Component*> components_;
    std::size_t componentHoles_ = 0;
    PhaseList phases_[3];
    std::uint64_t nextOrder_ = 0;
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    std::uint64_t nextSequenceId_ = 0;
    // Parents whose child lists (and whether the roots) hold objects destroyed since the last compaction.
    std::vector<ObjectHandle> holedParents_;
    std::vector<Object*> doomed_;  // DestroyNow's subtree, its room kept: a mass destruction makes thousands
    bool rootsHoled_ = false;
    struct DelayedDestroy {
        ObjectHandle object;
        double at;
    };
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // Components that may be due to start: added, or enabled before they started. Starts run in the
    // order of `startKey_`: components added outside a start pass by when they were added; those added
    // while starts run come before every component still waiting (keys below all earlier ones); one
    // that stayed disabled keeps its place. A component is looked at only after it was added or
    // enabled, so objects held inactive cost nothing here.
    struct StartCandidate {
        std::int64_t key;
        std::shared_ptr<detail::LifeBlock<Component>> block;
        bool operator>(const StartCandidate& o) const { return key > o.key; }
    };
    void AddStartCandidate(Component& c);
    std::vector<StartCandidate> startCandidates_;  // for the next start pass
    std::vector<StartCandidate> startPass_;  // enabled during the pass under way: a heap, smallest on top
    std::int64_t startCursor_ = 0;           // key of the component the pass is at
    std::int64_t nextStartKey_ = 0;
    std::int64_t lowBlockBase_ = 0;
    std::int64_t lowStartBlock_ = 0;  // next key for a component added during the pass under way
    bool starting_ = false;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<SceneInfo> scenes_;
    std::vector<HookEntry> hooks_;
    std::unique_ptr<PrefStore> prefs_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::string activeScene_;
    double fixedAccumulator_ = 0;
    int pendingLoad_ = -1;
    int asyncIndex_ = -1;
    int batchDepth_ = 0;
    int nextHookId_ = 0;
    int hookDepth_ = 0;
    bool quitRequested_ = false;
    bool covered_ = false;
    bool inEndOfFrame_ = false;
    Engine* previous_ = nullptr;
};

// The current engine; game code that is not a component reaches the engine through this.
Engine& engine();

// The service front installed in the current engine's `field`, or a process-wide `Null` one, so that
// callers never check for a missing service.
template <class Null, class T>
T& InstalledOr(std::shared_ptr<T> Services::*field) {
    static Null fallback;
    Engine* e = Engine::Current();
    return e && e->services.*field ? *(e->services.*field) : fallback;
}

}  // namespace fw
