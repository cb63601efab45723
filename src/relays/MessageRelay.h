// Lets a scene wire behaviour to its object's lifecycle without code: scene events on enabling,
// disabling, the first frame and destruction, further events a delay after enabling or after the first
// frame, and buttons made to share one click event.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneEvent.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"

// Makes `to` fire the very click event of `from`: both then run the same calls and hear the same
// listeners, and what `to` held before is dropped. Nothing happens while either button is gone.
struct ButtonsCopier {
    fw::Handle<fw::Button> from;
    fw::Handle<fw::Button> to;

    void Copy() const;
};

// An event fired `delay` scaled seconds (stopped while the time scale is 0) after it is started.
struct DelayedMessage {
    float delay = 0;
    fw::SceneEvent delayedEvent;
};

namespace Quillmere {

class MessageRelay : public fw::Component {
public:
    // Scene data, filled by the scene that places the relay; no game code touches them.
    std::vector<ButtonsCopier> buttonsToCopyOnEnable;
    std::vector<DelayedMessage> delayedOnEnable;  // started anew at every enabling
    std::vector<DelayedMessage> delayedOnStart;   // started once, after the first frame's onStart
    fw::SceneEvent onEnable;
    fw::SceneEvent onDisable;
    fw::SceneEvent onStart;
    fw::SceneEvent onDestroy;

    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // The sequences belong to the relay's object: deactivating it drops pending events, disabling only
    // the relay lets them fire.
    void StartDelayed(std::vector<DelayedMessage> MessageRelay::*list);
    fw::Sequence Fire(std::vector<DelayedMessage> MessageRelay::*list, std::size_t index, float delay);
};

}  // namespace Quillmere
