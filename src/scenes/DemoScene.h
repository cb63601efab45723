#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

// A small wandering scene that exercises the frame loop until the game's own scenes are registered.
void BuildDemoScene(Engine& engine);

}  // namespace fw::scenes
