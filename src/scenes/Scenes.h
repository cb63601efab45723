// Registers every scene of the game with the engine, in build-index order.
#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

void RegisterAll(Engine& engine);
// The scene a fresh run opens.
const char* FirstScene();

}  // namespace fw::scenes
