/*
 * Forwards lifecycle callbacks to scene events; on enabling, the click events are shared first, so
 * onEnable already finds the buttons joined, and the delayed entries start last.
 */
#include "relays/MessageRelay.h"

void ButtonsCopier::Copy() const {
    fw::Button* source = from.Get();
    fw::Button* target = to.Get();
    if (source && target) target->onClick = source->onClick;
}

namespace Quillmere {

void MessageRelay::OnEnabled() {
    for (const ButtonsCopier& copier : buttonsToCopyOnEnable) copier.Copy();
    onEnable.Invoke();
    StartDelayed(&MessageRelay::delayedOnEnable);
}

void MessageRelay::Start() {
    onStart.Invoke();
    StartDelayed(&MessageRelay::delayedOnStart);
}

void MessageRelay::OnDisabled() { onDisable.Invoke(); }

void MessageRelay::OnDestroyed() { onDestroy.Invoke(); }

// Passes a member pointer and an index, since a reference to an entry could dangle if the vector
// changed during the wait. Each delay is copied here, so later edits don't move a pending event.
void MessageRelay::StartDelayed(std::vector<DelayedMessage> MessageRelay::*list) {
    const std::size_t count = (this->*list).size();
    for (std::size_t i = 0; i < count; ++i) StartSequence(Fire(list, i, (this->*list)[i].delay));
}

fw::Sequence MessageRelay::Fire(std::vector<DelayedMessage> MessageRelay::*list, std::size_t index,
                                float delay) {
    co_await fw::WaitSeconds{delay};
    // Looked up again: the scene may have changed the list meanwhile.
    if (index < (this->*list).size()) (this->*list)[index].delayedEvent.Invoke();
}

}  // namespace Quillmere
