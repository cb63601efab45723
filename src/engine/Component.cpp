/*
 * Passes a component's enabling and timed sequences on to the engine, which runs the resulting
 * callbacks.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace fw {

Component::~Component() { life_->target = nullptr; }

Registries& RegistriesOf(const Component& c) { return c.engine().registries; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Inside a batch only the flag changes; Instantiate reconciles the tree once the outermost
    // batch ends.
    if (object_ && !destroyed_ && !engine().inBatch()) engine().Reconcile(*object_);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return engine().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    // An empty handle must stop here: a null state is how StopAllSequences asks for every
    // sequence.
    if (handle.state()) engine().StopSequences(this, nullptr, handle.state().get());
}

void Component::StopAllSequences() { engine().StopSequences(this, nullptr, nullptr); }

namespace {
Sequence InvokeAfter(std::function<void()> fn, float seconds) {
    // fn is a by-value parameter, so the coroutine keeps it alive across the wait.
    co_await WaitSeconds{seconds};
    fn();
}
}  // namespace

SequenceHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartSequence(InvokeAfter(std::move(fn), seconds));
}

}  // namespace fw
