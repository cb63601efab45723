// Lets a service that must deliver its results on the main thread advance from the engine's frame
// (after the late update) for as long as it is the installed one; once replaced, its hook removes
// itself. Ticks read the engine's unscaled time, so they run on while game time is stopped.
#pragma once

#include <memory>

#include "engine/Engine.h"

namespace fw {

// `installed(engine, service)` tells whether the service is still in its slot of engine.services;
// `service->Advance(now)` is then called with the engine's unscaled time.
template <class T, class Installed>
void AdvanceEachFrame(Engine& engine, const std::shared_ptr<T>& service, Installed installed) {
    std::weak_ptr<T> weak = service;
    auto id = std::make_shared<int>(0);
    Engine* eng = &engine;
    *id = engine.AddDrawHook([weak, eng, id, installed] {
        auto s = weak.lock();
        if (s && installed(*eng, s.get())) {
            s->Advance(eng->time.unscaledTime);
        } else {
            eng->RemoveHook(*id);
        }
    });
}

}  // namespace fw
