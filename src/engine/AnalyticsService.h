// Front of the analytics service. An event is a name with optional string parameters. The service
// checks its own prerequisites asynchronously; the answer arrives on the main thread from a later
// engine frame, never inside the call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

enum class DependencyStatus { Available, Unavailable };

// The service's default application, as handed out once its prerequisites were checked.
struct AnalyticsApp {
    std::string name;
};

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Collection is on unless switched off; events logged while it is off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Null when the service has no application.
    virtual const AnalyticsApp* DefaultApp() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Drops everything; its check never completes.
class NullAnalytics : public AnalyticsService {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    const AnalyticsApp* DefaultApp() override { return nullptr; }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
};

// The installed service of the current engine, or a process-wide null one.
AnalyticsService& Analytics();

}  // namespace fw
