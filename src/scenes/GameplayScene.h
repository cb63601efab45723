#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

inline constexpr float kReviveSeconds = 5;  // real seconds the revive offer stays open

// The gameplay scene (kGameplayScene): the level controller "GameManager" with the 30-row level table
// (LevelTable.h: roots "Level0".."Level29", each with its ground, plants, navigation mesh, sky and
// weather (LevelLayout.h), its "Start<n>" and its animals "Deer0", "Boar1", ... from the hunt prefabs,
// all inactive), the three theme environments with their terrain and water (Themes.h), the lighting set-ups,
// the six wolves, the camera rig, the HUD and the result panels (GameplayRig.h), the wallet, the ad manager,
// the review prompt and the volume settings.
void BuildGameplayScene(Engine& e);

}  // namespace fw::scenes
