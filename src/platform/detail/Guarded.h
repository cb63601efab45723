// Runs one component callback so that nothing it throws escapes: the error log gets the object's name,
// the callback's name and the message.
#pragma once

#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"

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
