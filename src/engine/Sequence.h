// Timed sequences: C++20 coroutines owned by a component and advanced by the engine once per frame.
//
//   fw::Sequence Panel::ShowLater() {
//       co_await fw::WaitSeconds{3};      // scaled: stands still while the time scale is 0
//       co_await fw::WaitRealtime{6};     // real seconds
//       co_await fw::NextFrame{};
//       co_await fw::EndOfFrame{};
//       co_await fw::WaitUntil{[&] { return ready; }};  // checked once a frame, after the updates
//       co_await StartSequence(Other());  // waits for another sequence to finish
//   }
//   StartSequence(ShowLater());
//
// A sequence runs synchronously up to its first wait when started. It ends when its owner's object is
// deactivated or destroyed (not when only the component is disabled), or when the owner stops it.
#pragma once

#include <functional>
#include <memory>

#include "engine/Portable.h"

namespace fw {

class Engine;
struct SequenceState;

// Shared view of a running sequence; reads done once the sequence has finished or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool IsDone() const;
    bool IsValid() const { return state_ != nullptr; }
    const std::shared_ptr<SequenceState>& state() const { return state_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<SequenceState> state_;
};

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Sequence, Condition };

namespace detail {
// Records what the suspended sequence waits for; the engine resumes it when that is met.
void SetWait(Sequence::Handle h, WaitKind kind, double seconds,
             std::shared_ptr<SequenceState> other = nullptr);
void SetWaitUntil(Sequence::Handle h, std::function<bool()> condition);
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::SetWait(h, WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Goes on once `condition` holds; does not suspend at all when it already holds. The condition is
// checked on the main thread once a frame, with the other per-frame waits.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Sequence::Handle h) const { detail::SetWaitUntil(h, condition); }
    void await_resume() const noexcept {}
};

struct SequenceHandle::Awaiter {
    std::shared_ptr<SequenceState> other;
    bool await_ready() const noexcept;
    void await_suspend(Sequence::Handle h) const { detail::SetWait(h, WaitKind::Sequence, 0, other); }
    void await_resume() const noexcept {}
};

inline SequenceHandle::Awaiter SequenceHandle::operator co_await() const { return Awaiter{state_}; }

}  // namespace fw
