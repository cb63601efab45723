#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

// "main": the menu with its play button and overlay to "AnimalSelection", the player-name panel, the
// settings (vibration and volumes), the wallet, the daily reward calendar with its coin burst and the
// clock component, and the prize wheel.
//
// Daily reward layout: "DailyReward" (the calendar, always active) and "DailyRewardPanel", whose child 1
// "RewardContent" holds "Day1".."Day7" (each with "Due" and "Claimed" markers), "CoinSpawner",
// "ClaimButton", "DoubleRewardButton" and "TapToContinue" (claim and watch the coins fly).
void BuildMainMenuScene(Engine& e);

// Coins paid on days 1 to 7.
inline constexpr int kDailyCoins[7] = {100, 200, 300, 400, 500, 750, 1000};

}  // namespace fw::scenes
