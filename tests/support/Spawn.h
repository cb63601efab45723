// Creates an object holding one component whose fields are filled, as the scene editor would, before
// the component comes alive (created/enabled run after `setup`).
#pragma once

#include <string>

#include "engine/Engine.h"

namespace fw::testing {

template <class T, class Setup>
T& Spawn(Engine& engine, const std::string& name, Setup setup, Object* parent = nullptr) {
    T* made = nullptr;
    engine.Instantiate(
        [&](Object& o) {
            made = &o.AddComponent<T>();
            setup(*made);
        },
        parent, name);
    return *made;
}

template <class T>
T& Spawn(Engine& engine, const std::string& name) {
    return Spawn<T>(engine, name, [](T&) {});
}

}  // namespace fw::testing
