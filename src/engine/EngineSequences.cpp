/*
 * Runs the coroutines that components own, from their first step to their release. StartSequence
 * runs a body up to its first wait, SetWait records what it waits for, and ResumeSequences polls
 * those waits, once with endOfFrame false and once with it true in a frame. Finish destroys the
 * coroutine and directly resumes the sequences waiting for it. The engine's list holds the states
 * by shared pointer while the owner's list holds raw ones, so a finished state leaves the owner at
 * once but stays allocated until CompactSequences.
 */
#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/detail/SequenceState.h"

namespace fw {

using detail::kTimeEpsilon;

// ---------------------------------------------------------------- sequences

SequenceHandle Engine::StartSequence(Component& owner, Sequence sequence) {
    if (owner.destroyed_ || !owner.object().activeInHierarchy()) {
        Log::Debug("sequence not started: '" + owner.object().name + "' is inactive");
        return {};
    }
    auto state = std::make_shared<SequenceState>();
    state->coro = sequence.Release();
    if (!state->coro) return {};
    // Set before the first Resume, because the body may reach a wait, which is recorded in this
    // state, during that very call.
    state->coro.promise().state = state.get();
    state->owner = &owner;
    state->ownerObject = &owner.object();
    state->id = nextSequenceId_++;
    // Both lists are filled before the body runs: it may finish or be stopped inside Resume, and
    // Finish then takes it off the owner's list.
    sequences_.push_back(state);
    owner.sequences_.push_back(state.get());
    Resume(*state);
    return SequenceHandle(state);
}

void Engine::SetWait(SequenceState& s, WaitKind kind, double seconds, std::shared_ptr<SequenceState> other) {
    s.wait = kind;
    // The timed and next-frame waits need a later frame than this one, so even a wait of 0 seconds
    // lasts until the next frame.
    s.frame = time.frameCount;
    // The waiter holds its target strongly and the target holds the waiter weakly, so the two
    // don't keep each other alive.
    if (kind == WaitKind::Sequence && other) other->waiters.push_back(s.weak_from_this());
    s.awaiting = std::move(other);
    switch (s.wait) {
        case WaitKind::ScaledSeconds:
            s.until = time.time + seconds;
            break;
        case WaitKind::RealSeconds:
            s.until = time.unscaledTime + seconds;
            break;
        case WaitKind::EndOfFrame:
            // Asked for during the end-of-frame pass of frame 10, the wait ends in frame 11; asked
            // for earlier in frame 10, it ends in that frame's pass.
            s.frame = inEndOfFrame_ ? time.frameCount + 1 : time.frameCount;
            break;
        default:
            break;
    }
}

void Engine::Resume(SequenceState& s) {
    // Resuming a coroutine that is already running is undefined behaviour, and a callback from its
    // body can lead back here.
    if (s.done || s.running) return;
    s.running = true;
    // Reset first, as the body sets its next wait while it runs.
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.coro.resume();
    s.running = false;
    // A stop requested from inside the body is carried out only now, when the coroutine is
    // suspended and its frame may be destroyed.
    if (s.coro.done() || s.stopRequested) Finish(s);
}

void Engine::Finish(SequenceState& s) {
    if (s.done) return;
    // Marked before destroy(), which runs the destructors of the body's locals; a stop coming from
    // one of them then finds nothing left to do.
    s.done = true;
    if (s.owner) std::erase(s.owner->sequences_, &s);
    if (s.coro) s.coro.destroy();
    s.coro = {};
    s.awaiting.reset();
    s.condition = nullptr;
    // Whoever waits for this one goes on at once, in the order they started.
    std::vector<std::shared_ptr<SequenceState>> waiting;
    for (auto& weak : std::exchange(s.waiters, {}))
        if (auto w = weak.lock()) waiting.push_back(std::move(w));
    std::sort(waiting.begin(), waiting.end(), [](auto& a, auto& b) { return a->id < b->id; });
    for (auto& w : waiting) {
        // Checked again for each waiter, because one resumed earlier in this loop may have stopped
        // a later one or moved it on to another wait.
        if (!w->done && !w->running && w->wait == WaitKind::Sequence && w->awaiting.get() == &s) {
            w->awaiting.reset();
            Resume(*w);
        }
    }
}

// Only the owners' own lists are looked at, so stopping a component's sequences (as every destruction
// does) costs what it owns, not what the engine runs.
void Engine::StopSequences(const Component* owner, const Object* ownerObject, const SequenceState* only) {
    std::vector<SequenceState*> doomed;
    if (only) {
        if (!owner || only->owner == owner) doomed.push_back(const_cast<SequenceState*>(only));
    } else if (owner) {
        // A copy, since Finish erases from the owner's list during the loop below.
        doomed = owner->sequences_;
    } else if (ownerObject) {
        for (auto& c : ownerObject->components())
            doomed.insert(doomed.end(), c->sequences_.begin(), c->sequences_.end());
        // In the order they started, as one list of every sequence would have them.
        std::sort(doomed.begin(), doomed.end(), [](auto* a, auto* b) { return a->id < b->id; });
    }
    // States stay allocated until the end of the frame, so one finished meanwhile still reads done.
    for (SequenceState* s : doomed) {
        // Finishing an earlier entry can resume its waiters, and their code may have ended this
        // one.
        if (s->done) continue;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
    }
}

void Engine::StopOwned(Component& c) {
    if (!c.sequences_.empty()) StopSequences(&c, nullptr, nullptr);
}

void Engine::ResumeSequences(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    // The count is fixed up front: sequences started during the pass are appended behind it and
    // not polled until the next pass.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        // The copied pointer keeps the state alive and stays valid when a start inside Resume
        // makes the vector reallocate.
        auto s = sequences_[i];
        if (s->done || s->running) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::ScaledSeconds:
                // The epsilon absorbs rounding, as a sum of frame times may land a hair below the
                // target and would cost one more frame.
                ready = !endOfFrame && time.frameCount > s->frame && time.time + kTimeEpsilon >= s->until;
                break;
            case WaitKind::RealSeconds:
                ready =
                    !endOfFrame && time.frameCount > s->frame && time.unscaledTime + kTimeEpsilon >= s->until;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrame && time.frameCount > s->frame;
                break;
            case WaitKind::EndOfFrame:
                ready = endOfFrame && time.frameCount >= s->frame;
                break;
            case WaitKind::Sequence:
                // Finish normally resumes waiters itself; this catches a wait on no sequence or on
                // one that was already done when the wait began.
                ready = !s->awaiting || s->awaiting->done;
                break;
            case WaitKind::Condition:
                ready = !endOfFrame && (!s->condition || s->condition());
                break;
            case WaitKind::None:
                break;
        }
        if (ready) Resume(*s);
    }
    inEndOfFrame_ = false;
}

void Engine::CompactSequences() {
    // Erasing shifts the indices that ResumeSequences walks by, so this belongs outside that walk.
    std::erase_if(sequences_, [](const auto& s) { return s->done; });
}

}  // namespace fw
