/*
 * Checks the names of the analytics events, their parameters and the start-up check of the
 * service. The fixture installs a recording service before a manager is spawned. That service
 * keeps each dependency check pending until the test completes it, so a test can log events or
 * destroy the manager in between. Events collect in the service in the order they were logged.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "backends/JsonlAnalytics.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Reduces the parameters to plain pairs, so a whole list can be compared in one step, order
// included.
Params ToPairs(const std::vector<fw::AnalyticsParameter>& ps) {
    Params out;
    for (const auto& p : ps) out.emplace_back(p.name, p.value);
    return out;
}

TEST(AnalyticsEventNames, FollowTheLevelBandsAndWolfNumbering) {
    struct Case {
        // Levels below 20 are padded to three digits, as in 009 and 019, but from 20 on the number
        // stands bare. Wolves count from one behind a fixed 0, so index 11 becomes 012.
        std::string actual, expected;
    } cases[] = {
        {AnalyticsManager::LevelWinEvent(9), "levelNo_009__Win"},
        {AnalyticsManager::LevelWinEvent(10), "levelNo_010__Win"},
        {AnalyticsManager::LevelWinEvent(19), "levelNo_019__Win"},
        {AnalyticsManager::LevelWinEvent(20), "levelNo_20__Win"},
        {AnalyticsManager::LevelStartEvent(0), "levelNo_000__Start"},
        {AnalyticsManager::LevelStartEvent(12), "levelNo_012__Start"},
        {AnalyticsManager::LevelFailEvent(25), "levelNo_25__Fail"},
        {AnalyticsManager::PlayerSelectedEvent(0), "Player_Selected_ 01"},
        {AnalyticsManager::PlayerSelectedEvent(11), "Player_Selected_ 012"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

class AnalyticsManagerTest : public fw::testing::EngineTest {
protected:
    AnalyticsManagerTest() { eng().services.analytics = service_; }
    std::shared_ptr<fw::RecordingAnalytics> service_ = std::make_shared<fw::RecordingAnalytics>();
};

TEST_F(AnalyticsManagerTest, CollectionGoesOnAndTheAppIsKeptWhateverTheCheckSays) {
    for (auto status : {fw::DependencyStatus::Available, fw::DependencyStatus::Unavailable}) {
        // Both passes share the service, so the flag must be cleared or the second pass would
        // succeed on the first one's result.
        service_->collectionEnabled = false;
        auto& m = fw::testing::Spawn<AnalyticsManager>(eng(), "analytics");
        EXPECT_EQ(AnalyticsManager::instance.Get(), &m);
        ASSERT_EQ(service_->pendingChecks(), 1u);
        EXPECT_EQ(m.app, nullptr);
        m.LogCustomEvent("Early", "x");  // handed over before the check completes
        service_->CompleteChecks(status);
        EXPECT_TRUE(service_->collectionEnabled);
        EXPECT_EQ(m.app, &service_->app);
    }
    // One early event from each pass: neither was dropped for coming before the check had
    // completed.
    EXPECT_EQ(service_->events.size(), 2u);
}

TEST_F(AnalyticsManagerTest, CheckCompletingAfterTheManagerIsGoneDoesNothing) {
    auto& m = fw::testing::Spawn<AnalyticsManager>(eng(), "analytics");
    // The frame lets the destruction take place while the check is still pending. Its completion
    // then arrives with no manager left and must change nothing.
    eng().Destroy(m.object());
    Frames(1);
    service_->CompleteChecks(fw::DependencyStatus::Available);
    EXPECT_FALSE(service_->collectionEnabled);
}

TEST_F(AnalyticsManagerTest, EventsWithTheirParameters) {
    // The quit event carries the name of the active scene, so a scene with a known name is needed.
    eng().RegisterScene("main", [](fw::Engine&) {});
    eng().LoadSceneNow("main");
    auto& m = fw::testing::Spawn<AnalyticsManager>(eng(), "analytics");
    eng().SendApplicationQuit();
    m.LogLevelAtEnd(1, 4, "Win");
    // Without a result the name ends in a bare underscore, and the parameter is still sent, with
    // an empty value.
    m.LogLevelAtEnd(1, 4);
    m.LogLevelAtStart(2, 7);

    struct Expected {
        std::string name;
        Params params;
    } expected[] = {
        {"Application_Quit_From main", {{"Details", "From main"}}},
        {"Theme_1_Level_4_Win", {{"Result", "Win"}}},
        {"Theme_1_Level_4_", {{"Result", ""}}},
        {"Theme_2_Level_7_START", {{"Details", "Theme_2_Level_7"}}},
    };
    ASSERT_EQ(service_->events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(service_->events[i].name, expected[i].name);
        EXPECT_EQ(ToPairs(service_->events[i].parameters), expected[i].params);
    }
}

}  // namespace
