// The coin-offer panel's component, as the main menu's panel was made: its operations are bound to the
// panel's buttons, the opening one does nothing and the closing one only writes a debug line.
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
