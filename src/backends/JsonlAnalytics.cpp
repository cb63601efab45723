/*
 * Writes analytics events to a file, opening it for each event, and answers writability checks
 * later than they are asked. Callbacks wait in checks_ until Advance, run from the engine's frame,
 * tests the folder once and gives them all the same status. LogEvent does not depend on a check
 * having run.
 */
#include "backends/JsonlAnalytics.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/FrameTicker.h"
#include "engine/Log.h"

namespace fw {

JsonlAnalytics::JsonlAnalytics(std::string dataDir) : dataDir_(std::move(dataDir)) {}

void JsonlAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (done) checks_.push_back(std::move(done));
}

// Opening for append creates a missing file and leaves existing content alone. The folder error is
// ignored because the open decides the result.
bool JsonlAnalytics::CanWrite() {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    std::ofstream out(eventsPath(), std::ios::app);
    return static_cast<bool>(out);
}

void JsonlAnalytics::Advance(double now) {
    (void)now;
    if (checks_.empty()) return;
    DependencyStatus status = CanWrite() ? DependencyStatus::Available : DependencyStatus::Unavailable;
    if (status == DependencyStatus::Unavailable) Log::Error("analytics: cannot write " + eventsPath());
    // Taken out before the calls, so a callback that asks for another check adds to the emptied
    // list, not the one being walked, and is answered by a later Advance.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& c : checks) {
        try {
            c(status);
        } catch (const std::exception& e) {
            Log::Error(std::string("analytics check callback threw: ") + e.what());
        } catch (...) {
            Log::Error("analytics check callback threw");
        }
    }
}

void JsonlAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) return;
    nlohmann::ordered_json line;
    line["name"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    // Parameters that share a name collapse into one entry: the first sets the position and the
    // last sets the value.
    for (const auto& p : parameters) line["parameters"][p.name] = p.value;
    Engine* e = Engine::Current();
    line["time"] = e ? e->time.realtimeSinceStartup : 0.0;
    // Invalid UTF-8 in a name is replaced rather than thrown on: an event is never worth a crash.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::ofstream out(eventsPath(), std::ios::app);
    if (!out) {  // the folder may not exist yet when no check ran
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        out.clear();
        out.open(eventsPath(), std::ios::app);
    }
    if (out) out << text << '\n';
    if (!out) {
        if (!failing_) Log::Error("analytics: cannot append to " + eventsPath());
        failing_ = true;
        return;
    }
    failing_ = false;
}

std::shared_ptr<JsonlAnalytics> InstallJsonlAnalytics(Engine& engine, std::string dataDir) {
    auto sink = std::make_shared<JsonlAnalytics>(std::move(dataDir));
    engine.services.analytics = sink;
    AdvanceEachFrame(engine, sink,
                     [](Engine& e, JsonlAnalytics* s) { return e.services.analytics.get() == s; });
    return sink;
}

AnalyticsService& Analytics() { return InstalledOr<NullAnalytics>(&Services::analytics); }

}  // namespace fw
