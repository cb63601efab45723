// The prompts that hold the whole screen (the store's rating prompt, an ad), counted for the run, so
// that an interstitial due meanwhile waits for them to close instead of covering them.
#pragma once

#include "engine/RunValue.h"

namespace fw {

struct Modals {
    static inline RunValue<int> open{0};
    static bool any() { return open.get() > 0; }
};

// Counts one prompt open for its own lifetime: held across a coroutine's wait, it also closes when the
// coroutine is cancelled.
class ModalScope {
public:
    ModalScope() { ++Modals::open.ref(); }
    ~ModalScope() { --Modals::open.ref(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace fw
