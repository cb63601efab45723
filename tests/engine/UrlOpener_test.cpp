/*
 * Checks which strings count as web links or bare web origins, then what opening a link really
 * starts. For the second part the fixture writes a small shell script into a temporary directory
 * and the tests name it as the opener program. The script leaves its arguments in a file there,
 * and the tests read that file, or its absence, to learn whether the script ran and what it was
 * given.
 */
#include "engine/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "engine/WebLink.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

TEST(WebLinkTest, OnlyHttpAndHttpsLinksWithAHostPass) {
    struct Case {
        std::string url;
        bool link;
        // Narrower than link: scheme, host and port with at most a closing slash, and the port
        // must be in range. Port 99999 still passes as a link but not as an origin.
        bool origin;
    } cases[] = {
        {"https://store.example/app?id=1#top", true, false},
        {"http://127.0.0.1:8080", true, true},
        {"HTTPS://Banners.Example/", true, true},
        {"https://[::1]:443", true, true},
        {"https://a.example/x;$(id)|`ls`&y='\"<>", true, false},
        {"https://", false, false},
        {"https:///etc/passwd", false, false},
        {"http:/one-slash.example", false, false},
        {"file:///etc/passwd", false, false},
        {"FILE:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"data:text/html,<script>", false, false},
        {"intent://x#Intent;end", false, false},
        {"--help", false, false},
        {"/usr/bin/xterm", false, false},
        {"", false, false},
        {"https://a.example/x y", false, false},
        {"https://a.example/\nfile:///etc/passwd", false, false},
        {"https://a.example/" + std::string(9000, 'a'), false, false},
        // Origins a URL parser would refuse: no such port, an open bracket, two ports, empty parts.
        {"http://127.0.0.1:99999", true, false},
        {"http://127.0.0.1:0", true, false},
        {"http://[::1", true, false},
        {"http://[::1]x", true, false},
        {"http://[zz::1]", true, false},
        {"http://a:80:90", true, false},
        {"http://a:", true, false},
        {"http://a..example", true, false},
        {"http://-a.example", true, false},
        {"http://a.example:65535", true, true},
        {"http://[2001:db8::7]:8443/", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebLink(c.url), c.link) << c.url;
        EXPECT_EQ(IsWebOrigin(c.url), c.origin) << c.url;
    }
}

class SpawnUrlOpenerTest : public testing::EngineTest {
protected:
    // The process id keeps test processes running side by side out of each other's directory.
    // Tests in one process share the name, so the destructor must remove it: a leftover args file
    // would look like a fresh run of the script.
    SpawnUrlOpenerTest() {
        dir = std::filesystem::path(::testing::TempDir()) / ("opener-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The script fills args.part and then renames it, so a file called args is complete as
        // soon as it exists.
        script = dir / "fake-open";
        // Writes how many arguments it got and then each one on its own line.
        std::ofstream(script)
            << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
            << (dir / "args.part").string() << "\" && mv \"" << (dir / "args.part").string() << "\" \""
            << (dir / "args").string() << "\"\n";
        ::chmod(script.c_str(), 0755);
    }
    ~SpawnUrlOpenerTest() override { std::filesystem::remove_all(dir); }

    // The script is a process of its own and may finish after Open returns, hence the polling. If
    // it never writes, the result after ten seconds is an empty string, which fails the comparison
    // instead of hanging.
    std::string Arguments() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(dir / "args") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::stringstream text;
        text << std::ifstream(dir / "args").rdbuf();
        return text.str();
    }

    std::filesystem::path dir, script;
};

// If a shell parsed the link, the part after the semicolon would create the file pwned; ${IFS}
// stands in for the space that a link may not contain. Looking for pwned comes after Arguments()
// has waited for the script.
TEST_F(SpawnUrlOpenerTest, ALinkFullOfShellCharactersReachesTheOpenerAsOneUntouchedArgument) {
    const std::string link =
        "https://a.example/?q=1;touch${IFS}" + (dir / "pwned").string() + "&r=$(id)|`id`>'x'\"y\"*";
    SpawnUrlOpener opener(script.string());
    ASSERT_TRUE(opener.Open(link));
    EXPECT_EQ(Arguments(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(SpawnUrlOpenerTest, ARefusedLinkNeverStartsTheOpener) {
    SpawnUrlOpener opener(script.string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a.example/"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_TRUE(Log::HasDebugLine("link not opened: only http and https links are"));
    }
    // Nothing signals that a script did not start, so a wrongly started one gets a moment to write
    // its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST_F(SpawnUrlOpenerTest, AMissingOpenerIsAnErrorNotACrash) {
    SpawnUrlOpener opener((dir / "no-such-opener").string());
    EXPECT_FALSE(opener.Open("https://a.example/"));
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Log::ErrorLines()[0].rfind("cannot start ", 0), 0u);
}

}  // namespace
}  // namespace fw
