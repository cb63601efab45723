/*
 * Switches event collection on once the service's asynchronous check has finished, and builds
 * event names from theme, level and wolf numbers.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>

#include "campaign/LevelTable.h"
#include "engine/Engine.h"

void AnalyticsManager::OnCreated() {
    instance = HandleTo<AnalyticsManager>();
    fw::Handle<AnalyticsManager> self = instance;
    // Collection goes on whatever the check found: events are handed over either way.
    fw::Analytics().CheckAndFixDependenciesAsync([self](fw::DependencyStatus) {
        // The check may finish after this component is gone, so the callback holds a handle
        // instead of `this` and does nothing when it is empty.
        AnalyticsManager* m = self.Get();
        if (!m) return;
        fw::Analytics().SetAnalyticsCollectionEnabled(true);
        m->app = fw::Analytics().DefaultApp();
    });
}

void AnalyticsManager::OnApplicationQuit() {
    LogCustomEvent("Application_Quit", "From " + engine().activeSceneName());
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const std::string& eventMessage) {
    fw::Analytics().LogEvent(eventName + "_" + eventMessage, {{"Details", eventMessage}});
}

void AnalyticsManager::LogLevelAtStart(int themeNo, int levelNo) {
    const std::string level = "Theme_" + std::to_string(themeNo) + "_Level_" + std::to_string(levelNo);
    fw::Analytics().LogEvent(level + "_START", {{"Details", level}});
}

// An empty result leaves a trailing underscore, as in "Theme_1_Level_4_".
void AnalyticsManager::LogLevelAtEnd(int themeNo, int levelNo, const std::string& result) {
    const std::string level = "Theme_" + std::to_string(themeNo) + "_Level_" + std::to_string(levelNo);
    fw::Analytics().LogEvent(level + "_" + result, {{"Result", result}});
}

// LevelEvent appends the number, so level 7 gives "levelNo_007" and level 12 "levelNo_012".
// Negative levels take the first theme's prefix.
std::string AnalyticsManager::LevelPrefix(int levelNo) {
    // The prefix goes by theme: the first theme's levels, the second's, the rest.
    const int theme = fw::campaign::ThemeOfLevel(std::max(levelNo, 0));
    if (theme == 0) return "levelNo_00";
    if (theme == 1) return "levelNo_0";
    return "levelNo_";
}

std::string AnalyticsManager::PlayerSelectedEvent(int wolfIndex) {
    // Widened before adding 1 so the largest index cannot overflow. The 0 is fixed text: index 9
    // gives "010".
    return "Player_Selected_ 0" + std::to_string(static_cast<long long>(wolfIndex) + 1);
}
