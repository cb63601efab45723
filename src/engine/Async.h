// The result of an operation that completes later, on the main thread: a web transfer, a store's review
// prompt. Copies share one result. A timed sequence awaits it (`co_await op;`) and goes on in the first
// frame after completion, or at once when it is already complete.
#pragma once

#include <memory>
#include <utility>

#include "engine/Sequence.h"

namespace fw {

template <class T>
class Async {
public:
    Async() : state_(std::make_shared<State>()) {}
    static Async Completed(T value) {
        Async a;
        a.Complete(std::move(value));
        return a;
    }

    bool IsDone() const { return state_->done; }
    // The completion's value; a default T until IsDone().
    const T& result() const { return state_->value; }
    // Main thread only. A second completion is ignored: the first one is what waiters saw.
    void Complete(T value) const {
        if (state_->done) return;
        state_->value = std::move(value);
        state_->done = true;
    }

    WaitUntil operator co_await() const {
        return WaitUntil{[s = state_] { return s->done; }};
    }

private:
    struct State {
        T value{};
        bool done = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace fw
