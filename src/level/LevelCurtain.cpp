/*
 * Switches its own object off at its first late update.
 */
#include "level/LevelCurtain.h"

#include "engine/Object.h"

void LevelCurtain::LateUpdate() { object().SetActive(false); }
