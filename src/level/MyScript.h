// Hands the wolf to the player when the scene starts: switches on the wolf kit's input reader on
// this object (the scene keeps it off until then, so nothing moves the wolf during set-up).
#pragma once

#include "engine/Component.h"

class MyScript : public fw::Component {
public:
    void Start() override;
};
