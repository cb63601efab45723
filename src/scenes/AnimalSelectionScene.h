#pragma once

#include "campaign/Wolves.h"
#include "engine/Engine.h"

namespace fw::scenes {

inline constexpr int kRosterWolves = 5;
// Roster wolf i is showroom wolf i + 1, at the showroom's price.
inline constexpr int kRosterPrices[kRosterWolves] = {campaign::kWolves[1].price, campaign::kWolves[2].price,
                                                     campaign::kWolves[3].price, campaign::kWolves[4].price,
                                                     campaign::kWolves[5].price};

// "AnimalSelection": the showroom ("Wolf0".."Wolf5" on "Stage", each on a touch turntable; "PrevButton",
// "NextButton", "BuyButton", "TestDriveButton", "PlayButton", "BackButton", "PriceText" on "PricePanel",
// "Lock0".."Lock5", three stat bars, the wallet) and, behind "RosterButton", the roster screen
// "WolfRoster" ("RosterWolf0".."RosterWolf4", "Pick0".."Pick4", "TryOnceButton", "NextWolfButton",
// "BuyWolfButton", "RosterBack" (to the main menu), "RosterClose" (back to the showroom),
// "TotalCoinsLabel" with "CoinsCaption", "RosterNote", "UnlockPrice", three bars).
void BuildAnimalSelectionScene(Engine& e);

}  // namespace fw::scenes
