#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Sequence.h"

namespace fw {

class Component;
class Object;

struct SequenceState : std::enable_shared_from_this<SequenceState> {
    Sequence::Handle coro;
    std::uint64_t id = 0;        // start order among the engine's sequences
    Component* owner = nullptr;  // never outlives its owner: the engine stops it first
    Object* ownerObject = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;  // scaled or unscaled time, by `wait`
    long frame = 0;    // frame in which the wait began
    std::shared_ptr<SequenceState> awaiting;
    std::vector<std::weak_ptr<SequenceState>> waiters;  // sequences that awaited this one
    std::function<bool()> condition;                    // WaitKind::Condition
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

}  // namespace fw
