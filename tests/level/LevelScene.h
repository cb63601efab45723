// A gameplay scene for the level tests: the game's own wolves, HUD, panels and camera rig
// (scenes/GameplayRig.h) around a plain 30-row level table (1 to 7 animals in turn, every DayTime in
// turn, the animals bare objects), three empty environments and skies, a sky of its own, a wallet, an
// ad manager and a review prompt.
// "main", "ThemeLevel" and "AnimalSelection" are registered as empty stand-ins.
#pragma once

#include <string>

#include "campaign/Wolves.h"
#include "engine/Engine.h"
#include "engine/render/SkyMaterial.h"
#include "level/GameLvls.h"

namespace fw::testing {

inline constexpr char kGameplayScene[] = "Gameplay";
inline constexpr int kLevelCount = 30;
inline constexpr int kWolfCount = campaign::kShowroomWolves;
inline constexpr float kReviveTimeLimit = 5;  // real seconds

constexpr int AnimalsInLevel(int level) { return level % 7 + 1; }
constexpr DayTime DayTimeOfLevel(int level) { return static_cast<DayTime>(level % 5); }
// Where level n's wolf starts.
inline Vec3 StartOfLevel(int level) {
    return {static_cast<float>(level), 0, 2.0f * static_cast<float>(level)};
}
inline SkyMaterial SkyOfTheme(int theme) {
    return {"sky" + std::to_string(theme), {0.1f * static_cast<float>(theme), 0.5f, 0.5f, 1}, 0.2f};
}
// The sky the scene itself sets before any level's set-up runs.
inline SkyMaterial SceneSky() { return {"scene sky", {0.9f, 0.1f, 0.1f, 1}, 0.3f}; }
// The same scene with one row past the themes' levels (kLevelCount + 1 rows).
inline constexpr char kLongGameplayScene[] = "GameplayLong";

void RegisterLevelScenes(Engine& engine);

}  // namespace fw::testing
