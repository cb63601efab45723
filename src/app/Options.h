#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fw::app {

struct Options {
    bool help = false;
    bool headless = false;
    // Pins the debug log on for the run and echoes it; otherwise the first loading screen switches it off.
    bool verbose = false;
    long frames = 600;
    float dt = 1.0f / 60;  // seconds per headless frame
    // The frame times --dt takes: a step next to nothing never ends a run.
    static constexpr float kMinDt = 1e-4f, kMaxDt = 10.0f;
    std::string scene;
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string bannerHost;                 // checked to be an http or https origin
    std::string screenshot;                 // window: PNG of the last of --frames frames, then close
    int windowWidth = 0, windowHeight = 0;  // --window WxH; 0: the default size
    std::vector<std::string> taps;   // buttons tapped by name, in order, once the first scene has started
    std::vector<std::string> shows;  // hidden objects shown by name before the taps
    std::vector<std::pair<std::string, std::string>>
        prefs;              // --pref KEY=VALUE, stored before the first scene
    bool autoplay = false;  // the bot plays (app/Autoplay.h)
    int levels = 0;         // levels the bot wins before it stops, 1 to 30; 0: not given
    int level = 0;          // level to open the gameplay scene at, 1 to 30; 0: not given
    bool human = false;     // the bot plays like a person (implies autoplay)
    bool monkey = false;    // random input headless (app/Monkey.h)
    std::uint32_t monkeySeed = 0;
    std::string bakeNavigation;  // directory to bake the levels' walkable meshes into, then exit
};

const char* Usage();
// False with `error` set on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The banner service's origin: --banner-host, else the FANGWOOD_BANNER_HOST value passed in
// (`environment`, may be null), else empty. An environment value that is no web origin is dropped with
// `warning` set.
std::string BannerHost(const Options& options, const char* environment, std::string& warning);

// The directory of the levels' baked walkable meshes: navmesh/ beside the program, where the build puts
// them; empty when there is none.
std::string BakedNavigationDirectory();

}  // namespace fw::app
