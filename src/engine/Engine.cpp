#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/detail/Guarded.h"
#include "engine/detail/SequenceState.h"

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
    while (!roots_.empty()) DestroyNow(*roots_.back());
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
    components_.push_back(c.life_);
    pendingStarts_.push_back(c.life_);
    startsDue_ = true;
    const bool wants[3] = {phases.fixedStep, phases.update, phases.lateUpdate};
    for (int p = 0; p < 3; ++p) {
        if (!wants[p]) continue;
        c.phaseSlot_[p] = static_cast<int>(phases_[p].size());
        phases_[p].push_back(&c);
    }
}

void Engine::Unlist(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (c.phaseSlot_[p] >= 0) phases_[p][static_cast<std::size_t>(c.phaseSlot_[p])] = nullptr;
        c.phaseSlot_[p] = -1;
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
            if (!c->started_) startsDue_ = true;
            c->SetListed(true);
            Guarded(*c, "OnEnabled", [c] { c->OnEnabled(); });
        } else if (!want && c->enabledState_) {
            c->enabledState_ = false;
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

void Engine::FlushStarts() {
    // Only a component added or enabled since the last pass can start now; the rest wait to be enabled
    // (a scene holds many such), so they are not looked at every frame.
    if (!startsDue_) return;
    startsDue_ = false;
    // Starting may add components (and so pending starts); take the list as it stands.
    std::vector<std::shared_ptr<detail::LifeBlock<Component>>> pending;
    pending.swap(pendingStarts_);
    std::vector<std::shared_ptr<detail::LifeBlock<Component>>> waiting;
    for (auto& block : pending) {
        Component* c = block->target;
        if (!c || c->destroyed_ || c->started_) continue;
        if (!c->enabledState_) {
            waiting.push_back(block);  // starts once it is first enabled and active
            continue;
        }
        c->started_ = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    pendingStarts_.insert(pendingStarts_.end(), waiting.begin(), waiting.end());
}

template <class Fn>
void Engine::ForEachLive(Phase phase, Fn fn) {
    auto& list = phases_[phase];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledState_) fn(c);
    }
}

// ---------------------------------------------------------------- frames

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    ++time.frameCount;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.realtimeSinceStartup += dt;
    if (covered_) {
        time.deltaTime = 0;
        RunHooks(true);
        return;
    }
    time.time += time.deltaTime;

    FlushStarts();
    RunFixedSteps();
    FlushStarts();
    ForEachLive(kUpdate, [](Component* c) { Guarded(*c, "Update", [c] { c->Update(); }); });
    ResumeSequences(false);
    FlushStarts();
    ForEachLive(kLate, [](Component* c) { Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
    RunHooks(true);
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
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        ForEachLive(kFixed, [](Component* c) { Guarded(*c, "FixedStep", [c] { c->FixedStep(); }); });
        RunHooks(false);
    }
    time.inFixedStep = false;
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

void Engine::RunHooks(bool draw) {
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
        Component* c = components_[i]->target;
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
        Component* c = components_[i]->target;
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
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (Object* o = h.Get()) DestroyNow(*o);
    }
    if (componentsDirty_) {
        std::erase_if(components_, [](const auto& b) { return b->target == nullptr; });
        std::erase_if(pendingStarts_, [](const auto& b) { return b->target == nullptr; });
        for (auto& list : phases_) {
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i]->phaseSlot_[&list - phases_] = static_cast<int>(i);
        }
        componentsDirty_ = false;
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledState_) {
        c.enabledState_ = false;
        Guarded(c, "OnDisabled", [&c] { c.OnDisabled(); });
        c.SetListed(false);
    }
    StopSequences(&c, nullptr, nullptr);
    if (c.created_) Guarded(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
    c.destroyed_ = true;
    c.life_->target = nullptr;
    Unlist(c);
    if (c.widget_) c.object_->WidgetGone(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    componentsDirty_ = true;
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(Object& root) {
    std::vector<Object*> all;
    CollectSubtree(root, all);
    for (Object* o : all) {
        o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledState_) {
                c->enabledState_ = false;
                Guarded(*c, "OnDisabled", [c] { c->OnDisabled(); });
            c->SetListed(false);
            }
        }
        StopSequences(nullptr, o, nullptr);
    }
    for (Object* o : all) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopSequences(c, nullptr, nullptr);  // anything a destroy callback started
            if (c->created_ && !c->destroyed_) Guarded(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
            c->destroyed_ = true;
            c->life_->target = nullptr;
            Unlist(*c);
        }
        o->destroyed_ = true;
        o->life_->target = nullptr;
    }
    componentsDirty_ = true;
    if (root.parent_) root.parent_->CountWidgets(-root.widgetsBelow_);
    auto& list = root.parent_ ? root.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&root](auto& p) { return p.get() == &root; });
    if (it != list.end()) list.erase(it);
}

}  // namespace fw
