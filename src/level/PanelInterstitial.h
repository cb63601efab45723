// The result panels' delayed interstitial: after `realSeconds` of real time (the game may be
// stopped behind the panel), an interstitial when the device is online. Started on the panel's own
// component, so hiding the panel before the wait is over cancels it.
#pragma once

#include "engine/Sequence.h"

fw::Sequence InterstitialAfter(float realSeconds);
