// The coin-offer panel's component. Its operations are bound to the panel's buttons and do no work yet.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class addcoinonbtnclick : public fw::Component {
public:
    static inline fw::Handle<addcoinonbtnclick> instance;

    fw::Handle<fw::Text> cash;  // shown on the panel; no code updates it

    void OnCreated() override;
    void panalactive() {}
    void panaldeactive();
};
