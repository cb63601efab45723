// The game's reward-code table: what each rewarded video's code pays, and on which screen.
#pragma once

#include <vector>

#include "ads/RewardDispatch.h"

// One line per code; a code with no line pays nothing.
std::vector<RewardHandler> RewardCodes();
