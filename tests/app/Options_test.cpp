#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace fw::app {
namespace {

TEST(BannerHostTest, TheOptionWinsOverTheEnvironmentAndOnlyWebOriginsAreTaken) {
    struct Case {
        std::vector<std::string> args;
        const char* environment;
        bool parses;
        std::string host;
        bool warns;
    } cases[] = {
        {{}, nullptr, true, "", false},
        {{}, "", true, "", false},
        {{}, "https://env.example", true, "https://env.example", false},
        {{"--banner-host", "http://127.0.0.1:8080"}, "https://env.example", true, "http://127.0.0.1:8080", false},
        {{}, "file:///etc", true, "", true},
        {{}, "https://env.example/path", true, "", true},
        {{"--banner-host", "javascript:alert(1)"}, nullptr, false, "", false},
        {{"--banner-host", "https://h.example/x?y"}, nullptr, false, "", false},
        {{"--banner-host"}, nullptr, false, "", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"fangwood"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& a : storage) argv.push_back(a.data());
        Options options;
        std::string error, warning;
        const bool parsed = ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        EXPECT_EQ(parsed, c.parses) << storage.size() << " " << (c.environment ? c.environment : "(unset)");
        if (!parsed) continue;
        EXPECT_EQ(BannerHost(options, c.environment, warning), c.host);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
    }
}

}  // namespace
}  // namespace fw::app
