// The coin-offer panel's component. Its operations are bound to the panel's buttons and do no work yet.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/Text.h"

class addcoinonbtnclick : public fw::Component {
public:
    static inline fw::Handle<addcoinonbtnclick> instance;

    fw::Handle<fw::Text> cash;  // shown on the panel; no code updates it

    void OnCreated() override;
    void panalactive() {}
    void panaldeactive();
};
