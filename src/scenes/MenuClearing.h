// What stands behind the main menu: the chosen wolf in a clearing of the first theme at dusk, ringed by
// its trees, the camera circling slowly.
#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

void MakeMenuClearing(Engine& e, int wolf);

}  // namespace fw::scenes
