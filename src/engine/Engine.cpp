#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/detail/Guarded.h"
#include "engine/detail/SequenceState.h"
#include "engine/ui/ActionBinding.h"

namespace fw {
namespace {

Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 16;  // about a third of a second of scaled time
using detail::kTimeEpsilon;

using detail::Guarded;

void CollectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (auto& ch : o.children()) CollectSubtree(*ch, out);
}

}  // namespace

Engine& engine() { return *g_current; }
Engine* Engine::Current() { return g_current; }

Engine::Engine() : prefs_(MakeMemoryPrefStore()), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    g_current = this;
    while (!roots_.empty()) {
        DestroyNow(*roots_.back());
        CompactChildren();
    }
    for (auto& s : sequences_)
        if (s->coro) s->coro.destroy();
    sequences_.clear();
    g_current = previous_;
}

void Engine::SetPrefs(std::unique_ptr<PrefStore> store) {
    if (store) prefs_ = std::move(store);
}

// ---------------------------------------------------------------- objects

Object& Engine::CreateObject(std::string name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(*this, std::move(name)));
    Object& o = *owned;
    if (parent) {
        o.parent_ = parent;
        o.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return o;
}

Object& Engine::Instantiate(const std::function<void(Object&)>& build, Object* parent, std::string name) {
    ++batchDepth_;
    Object& o = CreateObject(std::move(name), parent);
    try {
        build(o);
    } catch (const std::exception& e) {
        Log::Error("building " + o.name + " threw: " + e.what());
    }
    --batchDepth_;
    if (batchDepth_ == 0) ReconcileTree(o);
    return o;
}

void Engine::Destroy(Object& object, float delaySeconds) {
    if (object.pendingDestroy_ || object.destroyed_) return;
    if (delaySeconds > 0) {
        ObjectHandle h = object.GetHandle();
        // A delayed destruction outlives any component, so it rides on scaled time directly.
        delayedDestroys_.push_back({h, time.time + delaySeconds});
        return;
    }
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(object.GetHandle());
}

void Engine::Destroy(Component& component) {
    if (component.pendingDestroy_ || component.destroyed_) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component.HandleTo());
}

void Engine::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->survivesLoads_ = true;
}

namespace {
Object* FindIn(const std::vector<std::unique_ptr<Object>>& list,
               const std::function<bool(const Object&)>& match, bool includeInactive) {
    for (auto& o : list) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (!o->IsDestroyed() && match(*o)) return o.get();
        if (Object* hit = FindIn(o->children(), match, includeInactive)) return hit;
    }
    return nullptr;
}
void FindAllIn(const std::vector<std::unique_ptr<Object>>& list, const std::string& tag,
               std::vector<Object*>& out) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (!o->IsDestroyed() && o->tag == tag) out.push_back(o.get());
        FindAllIn(o->children(), tag, out);
    }
}
}  // namespace

Object* Engine::Find(const std::string& name, bool includeInactive) const {
    return FindIn(
        roots_, [&](const Object& o) { return o.name == name; }, includeInactive);
}

Object* Engine::FindWithTag(const std::string& tag) const {
    return FindIn(
        roots_, [&](const Object& o) { return o.tag == tag; }, false);
}

std::vector<Object*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    FindAllIn(roots_, tag, out);
    return out;
}

// ---------------------------------------------------------------- lifecycle

void Engine::Register(Component& c, PhaseMask phases) {
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    c.startKey_ = starting_ ? lowStartBlock_++ : nextStartKey_++;
    startCandidates_.push_back({c.startKey_, c.life_});
    c.order_ = nextOrder_++;
    c.wants_[0] = phases.fixedStep;
    c.wants_[1] = phases.update;
    c.wants_[2] = phases.lateUpdate;
}

namespace {
auto OrderBelow = [](const auto& entry, std::uint64_t order) { return entry.order < order; };
}  // namespace

// Called when a component is both enabled and started. A walk under way reaches it this pass if it
// stands after the walk's cursor, as it would in a list of every component.
void Engine::JoinPhases(Component& c) {
    if (c.inPhases_) return;
    c.inPhases_ = true;
    for (int p = 0; p < 3; ++p) {
        if (!c.wants_[p]) continue;
        PhaseList& list = phases_[p];
        auto at = std::lower_bound(list.entries.begin(), list.entries.end(), c.order_, OrderBelow);
        if (at != list.entries.end() && at->order == c.order_) {
            at->c = &c;  // left and came back before the list was compacted
            continue;
        }
        const auto index = static_cast<std::size_t>(at - list.entries.begin());
        list.entries.insert(at, {c.order_, &c});
        if (list.walking && index < list.cursor) ++list.cursor;
    }
}

void Engine::LeavePhases(Component& c) {
    if (!c.inPhases_) return;
    c.inPhases_ = false;
    for (int p = 0; p < 3; ++p) {
        if (!c.wants_[p]) continue;
        PhaseList& list = phases_[p];
        auto at = std::lower_bound(list.entries.begin(), list.entries.end(), c.order_, OrderBelow);
        if (at != list.entries.end() && at->order == c.order_) {
            at->c = nullptr;
            list.holes = true;
        }
    }
}

void Engine::Reconcile(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_ || o.destroyed_) continue;
        if (o.activeInHierarchy_ && !c->created_) {
            c->created_ = true;
            Guarded(*c, "OnCreated", [c] { c->OnCreated(); });
        }
        bool want = o.activeInHierarchy_ && c->enabled_ && !c->destroyed_;
        if (want && !c->enabledState_) {
            c->enabledState_ = true;
            if (!c->started_)
                AddStartCandidate(*c);
            else
                JoinPhases(*c);
            c->SetListed(true);
            Guarded(*c, "OnEnabled", [c] { c->OnEnabled(); });
        } else if (!want && c->enabledState_) {
            c->enabledState_ = false;
            LeavePhases(*c);
            Guarded(*c, "OnDisabled", [c] { c->OnDisabled(); });
            c->SetListed(false);
        }
    }
    if (!o.activeInHierarchy_) StopSequences(nullptr, &o, nullptr);
}

void Engine::ReconcileTree(Object& root) {
    std::vector<Object*> all;
    CollectSubtree(root, all);
    std::vector<ObjectHandle> handles;
    handles.reserve(all.size());
    for (Object* o : all) handles.push_back(o->GetHandle());
    for (auto& h : handles)
        if (Object* o = h.Get()) Reconcile(*o);
}

void Engine::OnActiveChanged(const std::vector<Object*>& changed) {
    if (inBatch()) return;
    std::vector<ObjectHandle> handles;
    handles.reserve(changed.size());
    for (Object* o : changed) handles.push_back(o->GetHandle());
    for (auto& h : handles)
        if (Object* o = h.Get()) Reconcile(*o);
}

void Engine::AddStartCandidate(Component& c) {
    if (starting_ && c.startKey_ > startCursor_) {
        // Not reached yet by the pass under way: it starts in this pass, in its place.
        startPass_.push_back({c.startKey_, c.life_});
        std::push_heap(startPass_.begin(), startPass_.end(), std::greater<>());
    } else {
        startCandidates_.push_back({c.startKey_, c.life_});
    }
}

void Engine::FlushStarts() {
    if (startCandidates_.empty()) return;
    std::vector<StartCandidate> batch;
    batch.swap(startCandidates_);
    // Keys are handed out in increasing order, so a batch is nearly always sorted already.
    auto byKey = [](const StartCandidate& a, const StartCandidate& b) { return a.key < b.key; };
    if (!std::is_sorted(batch.begin(), batch.end(), byKey)) std::sort(batch.begin(), batch.end(), byKey);
    starting_ = true;
    startCursor_ = std::numeric_limits<std::int64_t>::min();
    lowBlockBase_ -= std::int64_t{1} << 32;  // a fresh block of keys below every key so far
    lowStartBlock_ = lowBlockBase_;
    std::size_t i = 0;
    // The batch in order, merged with those enabled during the pass (startPass_, a heap).
    while (i < batch.size() || !startPass_.empty()) {
        StartCandidate next;
        if (!startPass_.empty() && (i == batch.size() || startPass_.front().key < batch[i].key)) {
            std::pop_heap(startPass_.begin(), startPass_.end(), std::greater<>());
            next = std::move(startPass_.back());
            startPass_.pop_back();
        } else {
            next = std::move(batch[i++]);
        }
        startCursor_ = next.key;
        Component* c = next.block->target;
        // Disabled ones wait to be enabled again, which makes them candidates once more.
        if (!c || c->destroyed_ || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        JoinPhases(*c);
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    starting_ = false;
    // The emptied batch goes back for the next pass, so that a big one is not allocated again.
    batch.clear();
    if (startCandidates_.empty()) startCandidates_.swap(batch);
}

// Components added during the walk wait for the next pass (they have not started anyway); those
// enabled during it are reached if they stand after the cursor.
template <class Fn>
void Engine::Walk(Phase phase, Fn fn) {
    PhaseList& list = phases_[static_cast<int>(phase)];
    if (list.holes) {
        std::erase_if(list.entries, [](const PhaseEntry& e) { return e.c == nullptr; });
        list.holes = false;
    }
    const std::uint64_t limit = nextOrder_;
    list.walking = true;
    list.cursor = 0;
    while (list.cursor < list.entries.size()) {
        const PhaseEntry e = list.entries[list.cursor++];
        if (e.order >= limit) break;
        if (e.c) fn(e.c);
    }
    list.walking = false;
}

// ---------------------------------------------------------------- frames

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    ++time.frameCount;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.realtimeSinceStartup += dt;
    input.Sample(dt);
    if (covered_) {
        time.deltaTime = 0;
        RunHooks(HookStage::Draw);
        return;
    }
    time.time += time.deltaTime;

    RouteActions(*this);
    FlushStarts();
    RunFixedSteps();
    FlushStarts();
    Walk(Phase::Update, [](Component* c) { Guarded(*c, "Update", [c] { c->Update(); }); });
    ResumeSequences(false);
    FlushStarts();
    Walk(Phase::Late, [](Component* c) { Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
    RunHooks(HookStage::Draw);
    ResumeSequences(true);
    CompactSequences();
    DestroyPending();
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        PerformLoad(index);
    }
    if (asyncLoad_ && !asyncLoad_->isDone) {
        if (asyncLoad_->progress < 0.9f) {
            asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
        } else {
            auto op = asyncLoad_;
            PerformLoad(asyncIndex_);
            op->progress = 1;
            op->isDone = true;
            if (asyncLoad_ == op) asyncLoad_.reset();
        }
    }
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    double end = time.unscaledTime + maxSeconds;
    while (!done()) {
        if (time.unscaledTime >= end) return false;
        Step(dt);
    }
    return true;
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time.deltaTime;
    const float frameDelta = time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        time.deltaTime = time.fixedDeltaTime;
        Walk(Phase::Fixed, [](Component* c) { Guarded(*c, "FixedStep", [c] { c->FixedStep(); }); });
        RunHooks(HookStage::FixedStep);
    }
    time.deltaTime = frameDelta;
}

int Engine::AddFixedStepHook(Hook hook) {
    hooks_.push_back({++nextHookId_, std::move(hook), false});
    return nextHookId_;
}

int Engine::AddDrawHook(Hook hook) {
    hooks_.push_back({++nextHookId_, std::move(hook), true});
    return nextHookId_;
}

void Engine::RemoveHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // erased after the running pass, if any
    if (hookDepth_ == 0) std::erase_if(hooks_, [](const HookEntry& h) { return !h.fn; });
}

void Engine::RunHooks(HookStage stage) {
    const bool draw = stage == HookStage::Draw;
    ++hookDepth_;
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (hooks_[i].draw != draw || !hooks_[i].fn) continue;
        Hook fn = hooks_[i].fn;  // a hook may add hooks and so move the list
        fn();
    }
    --hookDepth_;
    if (hookDepth_ == 0) std::erase_if(hooks_, [](const HookEntry& h) { return !h.fn; });
}

// ---------------------------------------------------------------- application

void Engine::SendApplicationPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroyed_ && c->object().activeInHierarchy())
            Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::SetCovered(bool covered) {
    if (covered_ == covered) return;
    covered_ = covered;
    SendApplicationPause(covered);
}

void Engine::SendApplicationQuit() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroyed_ && c->object().activeInHierarchy())
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

// ---------------------------------------------------------------- destruction

void Engine::DestroyPending() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (time.time + kTimeEpsilon >= it->at) {
            Object* o = it->object.Get();
            it = delayedDestroys_.erase(it);
            Destroy(*o);
        } else {
            ++it;
        }
    }
    // Destroy callbacks may destroy more; run until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        std::vector<ObjectHandle> objs;
        objs.swap(destroyQueue_);
        for (auto& h : objs)
            if (Object* o = h.Get()) DestroyNow(*o);
        // Emptied queues go back, keeping their room for the next mass destruction.
        comps.clear();
        objs.clear();
        if (componentDestroyQueue_.empty()) componentDestroyQueue_.swap(comps);
        if (destroyQueue_.empty()) destroyQueue_.swap(objs);
    }
    CompactChildren();
    // Compacted only once most of it is holes, so that a frame that destroys one thing does not walk
    // every component, and survivors are renumbered at most once per destruction they are paid by.
    if (componentHoles_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        componentHoles_ = 0;
    }
}

// Destroyed objects leave their parents' lists here, once per list, rather than one search each.
void Engine::CompactChildren() {
    auto gone = [](const std::unique_ptr<Object>& o) { return o->destroyed_; };
    // A parent freed by an earlier compaction reads empty: its list went with it.
    for (auto& h : holedParents_)
        if (Object* p = h.Get()) {
            std::erase_if(p->children_, gone);
            p->childrenHoled_ = false;
        }
    holedParents_.clear();
    if (rootsHoled_) std::erase_if(roots_, gone);
    rootsHoled_ = false;
}

void Engine::Unregister(Component& c) {
    if (c.registryIndex_ >= components_.size() || components_[c.registryIndex_] != &c) return;  // gone
    components_[c.registryIndex_] = nullptr;
    ++componentHoles_;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledState_) {
        c.enabledState_ = false;
        LeavePhases(c);
        Guarded(c, "OnDisabled", [&c] { c.OnDisabled(); });
        c.SetListed(false);
    }
    StopOwned(c);
    if (c.created_) Guarded(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
    c.destroyed_ = true;
    c.life_->target = nullptr;
    Unregister(c);
    LeavePhases(c);
    if (c.widget_) c.object_->WidgetGone(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(Object& root) {
    // Taken rather than borrowed: a callback below that loads a scene comes back in here.
    std::vector<Object*> all = std::move(doomed_);
    all.clear();
    CollectSubtree(root, all);
    for (Object* o : all) {
        o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledState_) {
                c->enabledState_ = false;
                LeavePhases(*c);
                Guarded(*c, "OnDisabled", [c] { c->OnDisabled(); });
                c->SetListed(false);
            }
        }
        StopSequences(nullptr, o, nullptr);
    }
    for (Object* o : all) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopOwned(*c);  // anything a destroy callback started
            if (c->created_ && !c->destroyed_) Guarded(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
            c->destroyed_ = true;
            c->life_->target = nullptr;
            Unregister(*c);
            LeavePhases(*c);
        }
        o->destroyed_ = true;
        o->life_->target = nullptr;
    }
    if (root.parent_) root.parent_->CountWidgets(-root.widgetsBelow_);
    // Freed now, while it is still in the cache: a second sweep at the compaction missed on every object
    // of a mass destruction. Only the root's empty shell waits to leave its parent's list; handles to
    // all of it read empty already.
    root.firstWidget_ = nullptr;
    root.components_.clear();
    root.children_.clear();
    // The root leaves its parent's list at the next compaction (the end of this destruction pass).
    if (!root.parent_) {
        rootsHoled_ = true;
    } else if (!root.parent_->childrenHoled_) {
        root.parent_->childrenHoled_ = true;
        holedParents_.push_back(root.parent_->GetHandle());
    }
    doomed_ = std::move(all);
}

}  // namespace fw
