/*
 * Builds the event name once, sends it to analytics and reuses it for the debug log.
 */
#include "level/LevelEvents.h"

#include "engine/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/PrefKeys.h"
#include "services/AnalyticsManager.h"

void LogLevelEvent(const std::string& suffix) {
    static const std::string kAnalyticsStem = "levelNo_";
    const int levelNo = fw::engine().prefs().GetInt(PrefKeys::levelNo);
    const std::string name = AnalyticsManager::LevelEvent(levelNo, suffix);
    fw::Analytics().LogEvent(name);
    // Level 7 with "__Win" gives "levelNo_7__Win", logged as "Level_7__Win".
    fw::Log::Debug("Level_" + name.substr(kAnalyticsStem.size()));
}
