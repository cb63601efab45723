// The executable against its save folder (a damaged value, a second game on the same save) and what it
// writes to stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "backends/SaveLock.h"
#include "backends/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

// The status keeps its -1 also when the game could not be started at all, so no caller can take
// that for a clean exit.
struct GameRun {
    int status = -1;  // exit code; -1 when killed by a signal
    std::string err;
};

// Runs the game headless on `dir` for a few frames; stderr is captured, stdout dropped. `shell` runs
// first, in the game's shell.
GameRun RunGame(const std::string& dir, const std::string& extra = "", const std::string& shell = "") {
    const std::string cmd = shell + std::string(FANGWOOD_EXE) + " --headless --frames 20 --data-dir '" + dir +
                            "' " + extra + " 2>&1 >/dev/null";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.err += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Counts occurrences, so a part found twice in one line counts as 2.
int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the folder's real name.
        std::string tmpl = (fs::temp_directory_path() / "fw-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

TEST_F(SaveFolderTest, AStoredVolumeThatIsNoNumberCostsTheSettingNotTheGame) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        {
            // The block closes the store before the game opens the same file.
            auto opened = fw::SqlitePrefStore::Open(dir_ + "/prefs.db");
            ASSERT_TRUE(opened.store);
            opened.store->SetFloat("MusicVolume", bad);
            opened.store->SetFloat("SoundVolume", bad);
        }
        const GameRun r = RunGame(dir_, "--tap SettingsButton");
        EXPECT_EQ(r.status, 0) << r.err;
        // Exactly one message per setting: none would hide the damage, and more would mean it is
        // reported again on later reads.
        EXPECT_EQ(Lines(r.err, "\"MusicVolume\""), 1) << r.err;
        EXPECT_EQ(Lines(r.err, "\"SoundVolume\""), 1) << r.err;
    }
}

TEST_F(SaveFolderTest, ASecondGameOnTheSameSaveSaysItIsInUseAndLeavesItAlone) {
    std::string error;
    auto held = fw::SaveLock::Take(dir_, error);
    ASSERT_TRUE(held) << error;
    std::string second;
    // The lock refuses a second holder even within one process.
    EXPECT_FALSE(fw::SaveLock::Take(dir_, second));
    EXPECT_EQ(second, "in use");

    const GameRun r = RunGame(dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err, "in use"), 1) << r.err;
    // The refused game must stop before it creates a store in the folder.
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.db"));

    held.reset();  // the first game ended
    const GameRun after = RunGame(dir_);
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(fs::exists(dir_ + "/prefs.db"));
}

}  // namespace

// The debug log shows only with --verbose, which pins it on past the loading overlay's switch-off (the
// overlay's line once the bar passes 90).
TEST_F(SaveFolderTest, TheDebugLogShowsOnlyWithVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        const GameRun r =
            RunGame(dir_, std::string("--tap PlayButton --frames 240") + (verbose ? " --verbose" : ""));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.err, "MenuStart"), verbose ? 1 : 0) << r.err;
        EXPECT_EQ(Lines(r.err, "slider ki value hai .99") > 0, verbose) << r.err;
    }
}

TEST_F(SaveFolderTest, AFileSizeLimitIsToldAndTheGamePlaysOnWithTheSaveKept) {
    ASSERT_EQ(RunGame(dir_, "--autoplay --levels 1").status, 0);
    const auto coins = [&] { return fw::SqlitePrefStore::Open(dir_ + "/prefs.db").store->GetInt("Money"); };
    const int before = coins();
    ASSERT_GT(before, 0);

    const GameRun capped = RunGame(dir_, "--autoplay --levels 1", "ulimit -f 16; ");
    EXPECT_EQ(capped.status, 0) << capped.err;
    EXPECT_GE(Lines(capped.err, "file-size limit"), 1) << capped.err;
    EXPECT_EQ(Lines(capped.err, "corrupt"), 0) << capped.err;
    EXPECT_GE(coins(), before);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}
