/*
 * Turns the command line into an Options value and settles two things that depend on the
 * surroundings: the banner origin and the folder of baked meshes. ParseOptions reads the words
 * from left to right, fetches values through a small helper and stops at the first error. Its
 * success has to be checked before the options are used, since a failure leaves those already read
 * in place. BannerHost relies on it having checked the origin given as an option.
 */
#include "app/Options.h"

#include <SDL_filesystem.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Portable.h"
#include "engine/WebLink.h"

namespace fw::app {

// One text serves both --help and the error output. Its limits and defaults are written out by
// hand, so a change to them in ParseOptions or Options has to be made here as well.
const char* Usage() {
    return "usage: fangwood [--headless] [--frames N] [--dt SECONDS] [--scene NAME] [--seed N]\n"
           "                [--data-dir DIR] [--banner-host ORIGIN] [--screenshot PNG] [--tap NAME]...\n"
           "                [--autoplay [--levels N] [--human]] [--level N] [--monkey SEED] [--verbose]\n"
           "                [--bake-navigation DIR] [--window WxH] [--show NAME]... [--pref KEY=VALUE]...\n"
           "                [--help]\n"
           "  (no --headless) plays in a window; where no display opens, the game plays itself headless\n"
           "                 instead (--autoplay, 3 levels unless --levels says otherwise)\n"
           "  --headless     run with no window, frame by frame\n"
           "  --frames N     frames to run headless (default 600)\n"
           "  --screenshot PNG  window: run --frames frames, save the last one as PNG, close\n"
           "  --window WxH   open the window WxH pixels large, e.g. 800x480 (each 320 to 7680)\n"
           "  --tap NAME     tap the button NAME once the first scene has started (repeatable, in order),\n"
           "                 e.g. to take a screenshot of the panel it opens\n"
           "  --show NAME    show the hidden object NAME (a panel) once the first scene has started,\n"
           "                 before the taps (repeatable), e.g. to take a screenshot of it\n"
           "  --pref KEY=VALUE  store a saved value (a whole number, else text) before the first scene,\n"
           "                 e.g. --pref Chapter1lvlunlock=15 to open level selection further on\n"
           "  --dt SECONDS   time per headless frame, 0.0001 to 10 (default 1/60)\n"
           "  --scene NAME   scene to open first\n"
           "  --seed N       seed of the engine's random generator (default 1)\n"
           "  --data-dir DIR folder of the saved progress (default $XDG_DATA_HOME/fangwood)\n"
           "  --banner-host ORIGIN  scheme and host of the cross-promotion banner service, e.g.\n"
           "                 https://banners.example.com (default $FANGWOOD_BANNER_HOST; none: no banner)\n"
           "  --autoplay     the game plays itself from the main menu, one line per level won; it starts\n"
           "                 from fresh progress (kept only with --data-dir), ignores --frames and ends\n"
           "                 after the last level or when a level is not won in 10 minutes\n"
           "  --monkey SEED  headless on fresh progress: random taps, drags, typing and wolf keys for\n"
           "                 --frames frames; reports faults (exceptions, a stuck screen, coins changed\n"
           "                 outside the wallet) and exits 1 when there were any\n"
           "  --levels N     levels the autoplay wins, 1 to 30 (default 30; 3 for the demo when no\n"
           "                 window opens)\n"
           "  --level N      open the gameplay scene at level N, 1 to 30 (stored as the level to play),\n"
           "                 e.g. to take a screenshot of it\n"
           "  --human        the autoplay plays like a person: slower reactions, straying aim, misjudged\n"
           "                 bites; at the end, revives per level and the win rate per theme\n"
           "  --verbose      keep the debug log for the whole run and echo it to stderr (otherwise it is\n"
           "                 kept in memory only, and the first loading screen switches it off)\n"
           "  --bake-navigation DIR  build every level's walkable mesh into DIR and exit; the game loads\n"
           "                 them from navmesh/ beside it (the build does this) rather than building them\n";
}

namespace {
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    // The whole text has to be the number: 12x stops at the x and is refused, and so is an empty
    // text. A refusal may still leave out changed, so callers must not use it then.
    auto r = FromChars(text, end, out);
    return r.ec == std::errc() && r.ptr == end;
}
// "800x480": both sides within what a window can be.
bool ParseWindowSize(const char* text, int& width, int& height) {
    // Splits at the first small x: 800x480 gives 800 and 480. A second x stays in the height and
    // makes it fail.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    int w = 0, h = 0;
    if (!ParseNumber(std::string(text, x).c_str(), w) || !ParseNumber(x + 1, h)) return false;
    constexpr int kLeast = 320, kMost = 7680;
    if (w < kLeast || w > kMost || h < kLeast || h > kMost) return false;
    width = w, height = h;
    return true;
}

}  // namespace

// Repeating an option overwrites its value, while --tap, --show and --pref add to their lists.
// --help does not end the scan, so a bad option after it still makes the call fail.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& v) {
            // Moves i on, so the loop does not read the value as an option. The next word is taken
            // as it is, even one that starts with dashes.
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--frames") {
            // v is still null when no value follows, so the helper must be tested first. The comma
            // stores this message over the helper's and then returns false, here and below. Zero
            // frames are allowed.
            if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0)
                return error = "bad --frames", false;
        } else if (a == "--dt") {
            // The negated comparisons also refuse NaN, which compares false with any number: a
            // plain dt < kMinDt would let it in.
            if (!value(v) || !ParseNumber(v, out.dt) || !(out.dt >= Options::kMinDt) ||
                !(out.dt <= Options::kMaxDt))
                return error = std::string("bad --dt ") + (v ? v : "") +
                               " (a frame time from 0.0001 to 10 seconds)",
                       false;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, out.seed)) return error = "bad --seed", false;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (a == "--banner-host") {
            if (!value(v) || !IsWebOrigin(v))
                return error = "bad --banner-host (an http or https origin)", false;
            out.bannerHost = v;
        } else if (a == "--window") {
            if (!value(v) || !ParseWindowSize(v, out.windowWidth, out.windowHeight))
                return error = "bad --window (WIDTHxHEIGHT, each 320 to 7680)", false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (a == "--tap") {
            if (!value(v)) return false;
            out.taps.push_back(v);
        } else if (a == "--show") {
            if (!value(v) || !*v) return error = "bad --show", false;
            out.shows.push_back(v);
        } else if (a == "--pref") {
            // A missing value and a missing = both end as null. The first = splits, so a=b=c is
            // key a with value b=c. An empty key is refused, an empty value is kept.
            const char* eq = value(v) ? std::strchr(v, '=') : nullptr;
            if (!eq || eq == v) return error = "bad --pref (KEY=VALUE)", false;
            out.prefs.emplace_back(std::string(v, eq), std::string(eq + 1));
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--human") {
            out.autoplay = out.human = true;
        } else if (a == "--levels") {
            if (!value(v) || !ParseNumber(v, out.levels) || out.levels < 1 || out.levels > 30)
                return error = "bad --levels (1 to 30)", false;
        } else if (a == "--level") {
            // Counted from 1 here; main stores one less, so --level 15 is saved as 14.
            if (!value(v) || !ParseNumber(v, out.level) || out.level < 1 || out.level > 30)
                return error = "bad --level (1 to 30)", false;
        } else if (a == "--monkey") {
            if (!value(v) || !ParseNumber(v, out.monkeySeed)) return error = "bad --monkey", false;
            // A flag of its own, because 0 is a valid seed and cannot mean that the option is
            // absent.
            out.monkey = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--bake-navigation") {
            if (!value(v) || !*v) return error = "bad --bake-navigation", false;
            out.bakeNavigation = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

std::string BannerHost(const Options& options, const char* environment, std::string& warning) {
    // The option wins outright: a bad environment value is then not looked at and gives no
    // warning.
    if (!options.bannerHost.empty()) return options.bannerHost;
    if (!environment || !*environment) return {};
    if (IsWebOrigin(environment)) return environment;
    // A bad environment value costs the banner but not the run, whereas ParseOptions fails on a
    // bad --banner-host.
    warning = "FANGWOOD_BANNER_HOST is not an http or https origin; no banner will be requested";
    return {};
}

std::string BakedNavigationDirectory() {
    // SDL knows where the program lies on every platform (the packed files' root in a browser).
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path baked = std::filesystem::path(base) / "navmesh";
    // SDL leaves freeing this text to the caller. The path above holds its own copy, so base is no
    // longer needed.
    SDL_free(base);
    std::error_code ec;
    // The error_code form does not throw, so a folder that is missing or cannot be examined gives
    // an empty text, and main then sets no baked directory.
    return std::filesystem::is_directory(baked, ec) ? baked.string() : std::string();
}

}  // namespace fw::app
