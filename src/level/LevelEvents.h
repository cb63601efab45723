// Sends the level start, win and fail events: reads "levelNo" now, sends the analytics name
// (AnalyticsManager's level prefix + number + suffix) and writes the same name with "Level_" in place
// of "levelNo_" to the debug log. `suffix` is "__Start", "__Win" or "__Fail".
#pragma once

#include <string>

void LogLevelEvent(const std::string& suffix);
