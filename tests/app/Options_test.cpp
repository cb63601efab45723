/*
 * Runs command lines through the parser from tables of cases and checks what it accepts, what it
 * stores in Options and what it refuses. The cases start from a fresh Options and error text, so
 * nothing carries over between them. The banner host takes a second step after parsing, which
 * weighs the parsed options against an environment value. A bad host on the command line fails the
 * parse, while a bad one in the environment gives a warning and an empty host.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace fw::app {
namespace {

// Parses `args` as the command line after the program's name.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    std::vector<std::string> storage = {"fangwood"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The loop binds references, so the pointers aim into `storage` itself. Growing `storage`
    // could move the strings, so all arguments are inserted before the first pointer is taken.
    for (auto& a : storage) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(BannerHostTest, TheOptionWinsOverTheEnvironmentAndOnlyWebOriginsAreTaken) {
    struct Case {
        std::vector<std::string> args;
        // nullptr stands for an unset variable, as getenv reports it. Unset and empty both give no
        // host and no warning.
        const char* environment;
        bool parses;
        std::string host;
        bool warns;
    } cases[] = {
        {{}, nullptr, true, "", false},
        {{}, "", true, "", false},
        {{}, "https://env.example", true, "https://env.example", false},
        {{"--banner-host", "http://127.0.0.1:8080"},
         "https://env.example",
         true,
         "http://127.0.0.1:8080",
         false},
        {{}, "file:///etc", true, "", true},
        {{}, "https://env.example/path", true, "", true},
        {{"--banner-host", "javascript:alert(1)"}, nullptr, false, "", false},
        {{"--banner-host", "https://h.example/x?y"}, nullptr, false, "", false},
        {{"--banner-host"}, nullptr, false, "", false},
        {{"--banner-host", "http://127.0.0.1:99999"}, nullptr, false, "", false},
        {{}, "http://[::1", true, "", true},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error, warning;
        const bool parsed = Parse(c.args, options, error);
        EXPECT_EQ(parsed, c.parses) << c.args.size() << " " << (c.environment ? c.environment : "(unset)");
        // A refused command line has no host to settle, so `host` and `warns` go unused in those
        // rows.
        if (!parsed) continue;
        EXPECT_EQ(BannerHost(options, c.environment, warning), c.host);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
    }
}

TEST(OptionsTest, AutoplayLevelsAreOneToThirty) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        int levels;
    } cases[] = {
        {{"--autoplay"}, true, 0},  // not given: the run picks its own
        {{"--autoplay", "--levels", "1"}, true, 1},
        {{"--levels", "30", "--autoplay"}, true, 30},
        {{"--levels", "0"}, false, 0},
        {{"--levels", "31"}, false, 0},
        {{"--levels", "3x"}, false, 0},
        {{"--levels"}, false, 0},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        const bool parsed = Parse(c.args, options, error);
        // back() needs at least one argument in each row.
        EXPECT_EQ(parsed, c.parses) << c.args.back();
        if (parsed) {
            EXPECT_EQ(options.levels, c.levels) << c.args.back();
        }
    }
}

TEST(OptionsTest, AFrameTimeThatCouldNeverEndARunIsRefused) {
    // The smallest step taken here is 0.0001 and the largest 10. "nan" has its own row because it
    // compares false with both bounds, so a check for values outside them would let it through.
    const std::pair<const char*, bool> cases[] = {{"0.016", true}, {"0.0001", true}, {"10", true},
                                                  {"0", false},    {"1e-30", false}, {"-0.1", false},
                                                  {"11", false},   {"nan", false},   {"inf", false}};
    for (const auto& [text, takes] : cases) {
        Options options;
        std::string error;
        EXPECT_EQ(Parse({"--dt", text}, options, error), takes) << text;
        if (!takes) {
            EXPECT_NE(error.find("--dt"), std::string::npos) << error;
        }
    }
}

}  // namespace

TEST(OptionsTest, TheWindowSizeIsWidthByHeightWithinWhatAWindowCanBe) {
    struct Case {
        const char* text;
        int w, h;  // 0: refused
    } cases[] = {{"800x480", 800, 480}, {"1920x1080", 1920, 1080},
                 {"320x320", 320, 320}, {"800", 0, 0},
                 {"800x", 0, 0},        {"x480", 0, 0},
                 {"100x480", 0, 0},     {"800x99999", 0, 0},
                 {"800X480", 0, 0},     {"8OOx480", 0, 0}};
    for (const Case& c : cases) {
        Options options;
        std::string error;
        EXPECT_EQ(Parse({"--window", c.text}, options, error), c.w > 0) << c.text;
        // Sizes are compared on refused rows too: "800x" must leave 0 by 0, not a width of 800
        // without a height.
        EXPECT_EQ(options.windowWidth, c.w) << c.text;
        EXPECT_EQ(options.windowHeight, c.h) << c.text;
    }
}

TEST(OptionsTest, ShownObjectsAndStoredValuesAreTakenInOrder) {
    Options options;
    std::string error;
    // The value "Ash=1" holds a second equals sign, so the split has to come at the first one.
    ASSERT_TRUE(Parse({"--show", "RevivePanel", "--pref", "Chapter1lvlunlock=15", "--show", "Box", "--pref",
                       "PlayerName=Ash=1"},
                      options, error))
        << error;
    EXPECT_EQ(options.shows, (std::vector<std::string>{"RevivePanel", "Box"}));
    // This asserts rather than expects because the next lines index both entries.
    ASSERT_EQ(options.prefs.size(), 2u);
    EXPECT_EQ(options.prefs[0], (std::pair<std::string, std::string>{"Chapter1lvlunlock", "15"}));
    EXPECT_EQ(options.prefs[1].second, "Ash=1") << "the value runs to the end";
    for (const char* bad : {"=15", "Chapter1lvlunlock"}) {
        Options o;
        EXPECT_FALSE(Parse({"--pref", bad}, o, error)) << bad;
    }
    Options o;
    EXPECT_FALSE(Parse({"--show", ""}, o, error));
}

TEST(OptionsTest, TheLevelToOpenIsOneToThirty) {
    // -1 marks a refused text, which also makes `level > 0` the expected parse result.
    const std::pair<const char*, int> cases[] = {{"1", 1},   {"30", 30}, {"0", -1},
                                                 {"31", -1}, {"-2", -1}, {"x", -1}};
    for (const auto& [text, level] : cases) {
        Options options;
        std::string error;
        EXPECT_EQ(Parse({"--level", text}, options, error), level > 0) << text;
        if (level > 0) {
            EXPECT_EQ(options.level, level);
        }
    }
}

}  // namespace fw::app
