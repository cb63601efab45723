// Must not build: an engine file that reads the game's level controller. The layers test builds it
// with the engine's own include roots and passes only on the compiler's refusal to find the game's
// header; the engine's header before it is found, so nothing else fails first.
#include "engine/Engine.h"
#include "level/Gamemanager.h"

bool EngineSeesTheLevel() { return static_cast<bool>(Gamemanager::instance); }
