/*
 * Logs events through the analytics sink and reads them back from events.jsonl in a temporary
 * folder. Lines parses each stored line as JSON, so a broken line fails the test by throwing. The
 * tests cover the content of the lines, the dependency check that answers a frame later, switching
 * collection off and on, and a folder that cannot be created.
 */
#include "backends/JsonlAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class JsonlAnalyticsTest : public fw::testing::EngineTest {
protected:
    JsonlAnalyticsTest() {
        // The test's name is part of the path, so tests running side by side do not share a file.
        // Clearing the folder first removes what an aborted run left.
        dir_ = fs::temp_directory_path() /
               ("fangwood-analytics-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
    }
    ~JsonlAnalyticsTest() override { fs::remove_all(dir_); }
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir_;
};

TEST_F(JsonlAnalyticsTest, EachEventIsOneJsonLineWithItsParametersAndTime) {
    auto sink = fw::InstallJsonlAnalytics(eng(), (dir_ / "nested").string());
    // The sink starts on another folder and is moved here. Lines reads only this one, so the
    // events must follow the change.
    sink->SetDataDir(dir_.string());
    Seconds(1.5f);
    fw::Analytics().LogEvent("MenuStart");
    // The quotes and the newline have to be escaped: a raw newline would split the event over two
    // lines.
    fw::Analytics().LogEvent("Application_Quit_From main", {{"Details", "From \"main\"\n"}, {"B", "2"}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "MenuStart");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_NEAR(lines[0]["time"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(lines[1]["name"], "Application_Quit_From main");
    EXPECT_EQ(lines[1]["parameters"]["Details"], "From \"main\"\n");
    EXPECT_EQ(lines[1]["parameters"]["B"], "2");
}

TEST_F(JsonlAnalyticsTest, CheckCompletesFromTheNextFrameAndCollectionCanBeSwitchedOff) {
    auto sink = fw::InstallJsonlAnalytics(eng(), dir_.string());
    // Empty until the callback runs, which tells "not answered yet" apart from any status.
    std::optional<fw::DependencyStatus> status;
    sink->CheckAndFixDependenciesAsync([&](fw::DependencyStatus s) { status = s; });
    EXPECT_FALSE(status) << "never inside the call";
    Frames(1);
    EXPECT_EQ(status, fw::DependencyStatus::Available);
    // The check alone creates the file, before any event is logged.
    EXPECT_TRUE(fs::exists(dir_ / "events.jsonl"));

    // An event logged while collection is off is dropped, not held back: only "kept" is in the
    // file afterwards.
    sink->SetAnalyticsCollectionEnabled(false);
    sink->LogEvent("dropped");
    sink->SetAnalyticsCollectionEnabled(true);
    sink->LogEvent("kept");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(JsonlAnalyticsTest, AnUnwritableFolderFailsTheCheckAndLogsOneError) {
    fs::create_directories(dir_);
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the user has.
    std::ofstream(dir_ / "file") << "x";
    auto sink = fw::InstallJsonlAnalytics(eng(), (dir_ / "file" / "sub").string());
    std::optional<fw::DependencyStatus> status;
    sink->CheckAndFixDependenciesAsync([&](fw::DependencyStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, fw::DependencyStatus::Unavailable);
    // Clears what the check may have logged, so the count below covers the two events alone: both
    // fail, but only one line is written.
    fw::Log::Clear();
    sink->LogEvent("a");
    sink->LogEvent("b");
    EXPECT_EQ(fw::Log::ErrorLines().size(), 1u);
}

}  // namespace
