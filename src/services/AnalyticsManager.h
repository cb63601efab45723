// Starts the analytics service, sends the quit event, and holds the rules that form the game's event
// names. Screens send their events with the bare name through the service directly; only this class
// adds a parameter ("Details" or "Result").
#pragma once

#include <string>

#include "engine/AnalyticsService.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class AnalyticsManager : public fw::Component {
public:
    static inline fw::Handle<AnalyticsManager> instance;
    // The service's default application, once its prerequisite check has completed.
    const fw::AnalyticsApp* app = nullptr;

    void OnCreated() override;
    void OnApplicationQuit() override;

    // eventName + "_" + eventMessage, with "Details" = eventMessage.
    void LogCustomEvent(const std::string& eventName, const std::string& eventMessage);
    // "Theme_<t>_Level_<l>_START", with "Details" = "Theme_<t>_Level_<l>".
    void LogLevelAtStart(int themeNo, int levelNo);
    // "Theme_<t>_Level_<l>_<result>", with "Result" = result.
    void LogLevelAtEnd(int themeNo, int levelNo, const std::string& result = "");

    // ---- Event names. Numbers are plain decimal.
    static constexpr const char* MenuStart = "MenuStart";
    static constexpr const char* MenuEnd = "MenuEnd";
    static constexpr const char* Abandon = "Abandon";
    // "levelNo_00" up to level 9, "levelNo_0" for 10 to 19, "levelNo_" from 20.
    static std::string LevelPrefix(int levelNo);
    // Prefix + number + `suffix` ("__Start", "__Win", "__Fail").
    static std::string LevelEvent(int levelNo, const std::string& suffix) {
        return LevelPrefix(levelNo) + std::to_string(levelNo) + suffix;
    }
    static std::string LevelStartEvent(int levelNo) { return LevelEvent(levelNo, "__Start"); }
    static std::string LevelWinEvent(int levelNo) { return LevelEvent(levelNo, "__Win"); }
    static std::string LevelFailEvent(int levelNo) { return LevelEvent(levelNo, "__Fail"); }
    // "Player_Selected_ 0" + (wolfIndex + 1): wolf 0 → "Player_Selected_ 01".
    static std::string PlayerSelectedEvent(int wolfIndex);
};
