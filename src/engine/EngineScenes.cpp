/*
 * Keeps the table of scene builders and swaps one scene for another. A scene's position in the
 * table is its build index, and names are resolved to that index. Ordinary requests just record an
 * index for the end of the frame, while LoadSceneNow goes straight to PerformLoad, which tears
 * down the old roots, runs the builder and then starts the new objects' lifecycle.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a known name swaps its builder in place, so its index and the later ones stay
    // put.
    for (auto& s : scenes_)
        if (s.name == name) {
            s.build = std::move(builder);
            return;
        }
    scenes_.push_back({name, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const { return SceneIndex(name) >= 0; }

int Engine::activeSceneIndex() const { return SceneIndex(activeScene_); }

int Engine::SceneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadScene(const std::string& name) {
    int index = SceneIndex(name);
    if (index < 0) {
        Log::Error("scene '" + name + "' is not registered");
        return;
    }
    pendingLoad_ = index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("scene index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    int index = SceneIndex(name);
    if (index < 0) {
        Log::Error("scene '" + name + "' is not registered");
        return op;
    }
    // An unknown name has already returned an op that the engine does not hold.
    asyncLoad_ = op;
    asyncIndex_ = index;
    return op;
}

void Engine::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before the load, so a LoadScene call made by the builder stays pending.
        pendingLoad_ = -1;
        PerformLoad(index);
    }
}

void Engine::PerformLoad(int index) {
    // Handles, because destroying one root may change `roots_` or take another with it.
    std::vector<ObjectHandle> doomed;
    for (auto& r : roots_)
        if (!r->survivesLoads_) doomed.push_back(r->GetHandle());
    for (auto& h : doomed)
        if (Object* o = h.Get()) DestroyNow(*o);
    destroyQueue_.clear();
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    DestroyPending();

    // Set before building, so the builder already sees the new name as active.
    activeScene_ = scenes_[index].name;
    device.skyMaterial = {};  // a scene's sky is its own: its builder or its set-up may choose one
    // With 2 surviving roots and 3 built, the new ones are 2 to 4.
    std::size_t firstNew = roots_.size();
    ++batchDepth_;
    try {
        scenes_[index].build(*this);
    } catch (const std::exception& e) {
        // Catching here lets the batch depth drop again; whatever was built before the throw stays
        // and is reconciled below.
        Log::Error("building scene '" + activeScene_ + "' threw: " + e.what());
    }
    --batchDepth_;
    // Created and enabled run object by object, in hierarchy order, before any start.
    std::vector<ObjectHandle> fresh;
    for (std::size_t i = firstNew; i < roots_.size(); ++i) fresh.push_back(roots_[i]->GetHandle());
    for (auto& h : fresh)
        if (Object* o = h.Get()) ReconcileTree(*o);
}

}  // namespace fw
