// One coin of the daily reward's coin burst: while enabled it glides toward the coin counter, slowing
// as it nears, and is removed one second after it set off, arrived or not.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

class CoinCollector : public fw::Component {
public:
    fw::ObjectHandle coinsBar;   // the coin counter it flies to
    fw::SequenceHandle routine;  // its removal, once started

    static constexpr float kLifeSeconds = 1.0f;

    void Update() override;

private:
    fw::Sequence RemoveLater();
};
