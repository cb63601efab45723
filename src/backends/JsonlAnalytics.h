// The analytics service the game runs: each event becomes one JSON object on one line of
// `events.jsonl` in the data folder, {"name":..., "parameters":{...}, "time":...}, where time is the
// engine's real seconds since start-up. Parameters keep their order. The prerequisite check makes sure
// the folder exists and the file can be opened for appending.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnalyticsService.h"

namespace fw {

class Engine;

class JsonlAnalytics : public AnalyticsService {
public:
    explicit JsonlAnalytics(std::string dataDir);

    void SetDataDir(std::string dataDir) { dataDir_ = std::move(dataDir); }
    const std::string& dataDir() const { return dataDir_; }
    std::string eventsPath() const { return dataDir_ + "/events.jsonl"; }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    const AnalyticsApp* DefaultApp() override { return &app_; }
    void LogEvent(const std::string& name) override { LogEvent(name, {}); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Completes the checks asked for before this frame.
    void Advance(double now);

private:
    bool CanWrite();
    std::string dataDir_;
    AnalyticsApp app_{"[DEFAULT]"};
    std::vector<std::function<void(DependencyStatus)>> checks_;
    bool collecting_ = true;
    bool failing_ = false;  // the last write failed; logged once until one succeeds
};

// Installs a sink writing to `dataDir` as the engine's analytics service, completing its checks from
// the engine's frame for as long as it is installed.
std::shared_ptr<JsonlAnalytics> InstallJsonlAnalytics(Engine& engine, std::string dataDir);

// Test double: records every event and completes the check only when told to.
class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    bool collectionEnabled = false;
    AnalyticsApp app{"recording"};

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        checks_.push_back(std::move(done));
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    const AnalyticsApp* DefaultApp() override { return &app; }
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    std::size_t pendingChecks() const { return checks_.size(); }
    void CompleteChecks(DependencyStatus status) {
        auto checks = std::move(checks_);
        checks_.clear();
        for (auto& c : checks) c(status);
    }

private:
    std::vector<std::function<void(DependencyStatus)>> checks_;
};

}  // namespace fw
