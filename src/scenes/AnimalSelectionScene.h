#pragma once

#include "engine/Engine.h"
#include "scenes/Wolves.h"

namespace fw::scenes {

inline constexpr int kRosterWolves = 5;
inline constexpr int kRosterPrices[kRosterWolves] = {1500, 2500, 0, 4000, 6000};

// "AnimalSelection": the showroom ("Wolf0".."Wolf5" on "Stage", each on a touch turntable; "PrevButton",
// "NextButton", "BuyButton", "TestDriveButton", "PlayButton", "BackButton", "PriceText" on "PricePanel",
// "Lock0".."Lock5", three stat bars, the wallet) and, behind "RosterButton", the roster screen
// "WolfRoster" ("RosterWolf0".."RosterWolf4", "Pick0".."Pick4", "TryOnceButton", "NextWolfButton",
// "BuyWolfButton", "RosterBack", "TotalCoinsLabel", "UnlockPrice", three bars).
void BuildAnimalSelectionScene(Engine& e);

}  // namespace fw::scenes
