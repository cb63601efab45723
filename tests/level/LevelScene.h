// A gameplay scene for the level tests: the game's own wolves, HUD, panels and camera rig
// (scenes/GameplayRig.h) around a plain 30-row level table (1 to 7 animals in turn, every DayTime in
// turn, the animals bare objects), three empty environments and skies, a wallet, an ad manager and a
// review prompt.
// "main", "ThemeLevel" and "AnimalSelection" are registered as empty stand-ins.
#pragma once

#include <string>

#include "campaign/Wolves.h"
#include "engine/Engine.h"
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
inline std::string SkyOfTheme(int theme) { return "sky" + std::to_string(theme); }

void RegisterLevelScenes(Engine& engine);

}  // namespace fw::testing
