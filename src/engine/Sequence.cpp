/*
 * Connects a coroutine's waits to the engine through the state pointer in its promise.
 */
#include "engine/Sequence.h"

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/detail/SequenceState.h"

namespace fw {

// An empty handle counts as done, so awaiting one goes straight on.
bool SequenceHandle::IsDone() const { return !state_ || state_->done; }

bool SequenceHandle::Awaiter::await_ready() const noexcept { return !other || other->done; }

// Rethrows to learn the type, then logs; the exception stops here and the sequence ends at its
// final suspend.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

namespace detail {
void SetWait(Sequence::Handle h, WaitKind kind, double seconds, std::shared_ptr<SequenceState> other) {
    SequenceState* s = h.promise().state;
    // Without a state there is nothing to record the wait in.
    if (!s) return;
    engine().SetWait(*s, kind, seconds, std::move(other));
}

void SetWaitUntil(Sequence::Handle h, std::function<bool()> condition) {
    SequenceState* s = h.promise().state;
    if (!s) return;
    engine().SetWait(*s, WaitKind::Condition, 0, nullptr);
    s->condition = std::move(condition);
}
}  // namespace detail

}  // namespace fw
