// Runs one component callback so that nothing it throws escapes: the error log gets the object's name,
// the callback's name and the message.
#pragma once

#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace fw::detail {

template <class F>
void Guarded(const Component& c, const char* what, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(c.object().name + ": " + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(c.object().name + ": " + what + " threw");
    }
}

}  // namespace fw::detail
