// fangwood: the game's executable. It plays in a window (platform/desktop); headless mode runs the
// registered scenes frame by frame with no window, for tests, demos and benchmarks, and is where a
// machine without a display ends up.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Options.h"
#ifdef __EMSCRIPTEN__
#include "backends/BrowserSave.h"
#include "backends/BrowserUrlOpener.h"
#include "backends/BrowserWebClient.h"
#include "backends/FlushedPrefStore.h"
#else
#include "backends/CurlWebClient.h"
#endif
#include "backends/JsonlAnalytics.h"
#include "backends/OpenPrefStore.h"
#include "backends/SaveLock.h"
#include "backends/SimulatedAdNetwork.h"
#include "desktop/ControllerHaptics.h"
#include "desktop/DesktopApp.h"
#include "desktop/DesktopReviewService.h"
#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/PrefStore.h"
#include "engine/ReviewService.h"
#include "engine/TouchInput.h"
#include "engine/UrlOpener.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/Button.h"
#include "progress/PrefKeys.h"
#include "progress/PrefRules.h"
#include "scenes/LevelLayout.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "services/JsonParsing.h"

namespace {

using fw::app::Options;

// A run of the bot leaves the player's progress and analytics alone and reads a fixed calendar, so that
// it depends on its seed alone.
void UseFreshProgress(fw::Engine& engine) {
    engine.SetPrefs(PrefRules::Guard(std::make_unique<fw::MemoryPrefStore>()));
    engine.services.analytics = nullptr;
    engine.services.clock = std::make_shared<fw::ManualLocalClock>(fw::LocalDateTime{2025, 3, 1, 9, 0, 0});
}

// The player's progress and analytics in the data folder, held by `lock` for the whole game; false, said
// on stderr, when the save cannot be locked.
bool UseSavedProgress(fw::Engine& engine, const Options& opt, std::unique_ptr<fw::SaveLock>& lock) {
#ifdef __EMSCRIPTEN__
    // In a browser tab the save is the page's IndexedDB folder; each durable write is flushed there.
    const std::string dataDir = opt.dataDir.empty() ? fw::kBrowserSaveDir : opt.dataDir;
    const auto openStore = [](const std::string& path) -> std::unique_ptr<fw::PrefStore> {
        return std::make_unique<fw::FlushedPrefStore>(fw::OpenPrefStore(path), &fw::FlushBrowserSave);
    };
#else
    const std::string dataDir = opt.dataDir.empty() ? fw::DefaultDataDir() : opt.dataDir;
    const auto openStore = [](const std::string& path) { return fw::OpenPrefStore(path); };
#endif
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Two games on one save would overwrite each other's progress key by key.
    std::string why;
    lock = fw::SaveLock::Take(dataDir, why);
    if (!lock) {
        if (why == "in use")
            std::fprintf(stderr,
                         "fangwood: the save in %s is in use by another running game; close it first\n",
                         dataDir.c_str());
        else
            std::fprintf(stderr, "fangwood: cannot lock the save in %s: %s\n", dataDir.c_str(), why.c_str());
        return false;
    }
    engine.SetPrefs(PrefRules::Guard(openStore(dataDir + "/prefs.db")));
    fw::InstallJsonlAnalytics(engine, dataDir);
    engine.services.clock = std::make_shared<fw::SystemLocalClock>();
    return true;
}

// The services every mode plays with. A player in the window closes each ad with its close button, feels
// a pulse in the controller (or a shake of the view) and rates the game in the window's dialog;
// headless, and for the bot, ads close themselves at their end and the prompt completes at once unshown.
std::shared_ptr<fw::SimulatedAdNetwork> InstallServices(fw::Engine& engine, const Options& opt, bool player) {
    // The window feeds this from the mouse and the touch screen; headless it stays empty.
    engine.services.touch = std::make_shared<fw::PointerTouchInput>();
    fw::SimulatedAdSettings ads;
    ads.seed = opt.seed;
    ads.waitsForClose = player;
    auto adNetwork = fw::InstallSimulatedAds(engine, ads);
    if (player)
        engine.services.haptics = std::make_shared<fw::ControllerHaptics>(engine);
    else
        engine.services.haptics = std::make_shared<fw::CountingHaptics>();
    engine.services.mixer = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
#ifdef __EMSCRIPTEN__
    engine.services.web = std::make_shared<fw::BrowserWebClient>();
    engine.services.urlOpener = std::make_shared<fw::BrowserUrlOpener>();
#else
    engine.services.web = std::make_shared<fw::CurlWebClient>(engine);
    engine.services.urlOpener = std::make_shared<fw::SpawnUrlOpener>();
#endif
    if (player)
        engine.services.review = std::make_shared<fw::DesktopReviewService>();
    else
        engine.services.review = std::make_shared<fw::ScriptedReviewService>();
    std::string warning;
    JsonParsing::serviceAddress = fw::app::BannerHost(opt, std::getenv("FANGWOOD_BANNER_HOST"), warning);
    if (!warning.empty()) std::fprintf(stderr, "fangwood: %s\n", warning.c_str());
    return adNetwork;
}

// What the frame loop reads. A browser runs the frames after main has handed the page back, when the
// stack main had is reused, so there it lives on the heap for the page's life.
struct Kept {
    fw::Engine engine;
    std::unique_ptr<fw::SaveLock> saveLock;  // held until the game ends
    std::optional<fw::scenes::LevelWarmUp> warmUp;
    fw::DesktopOptions window;
    std::string why;
};

// --bake-navigation: every level's walkable mesh into a folder, for the build to put beside the game.
int Bake(const Options& opt) {
    std::string error;
    if (!fw::scenes::BakeLevelMeshes(opt.bakeNavigation, &error)) {
        std::fprintf(stderr, "fangwood: baking the levels' meshes failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("fangwood: baked the levels' meshes into %s\n", opt.bakeNavigation.c_str());
    return 0;
}

// --monkey: random input headless from the first scene, on fresh progress whose wallet is watched; 1 when
// it found a fault.
int Monkey(fw::Engine& engine, const Options& opt, fw::SimulatedAdNetwork& ads) {
    fw::app::MonkeyReport report;
    engine.SetPrefs(fw::app::WatchWallet(PrefRules::Guard(std::make_unique<fw::MemoryPrefStore>()), report));
    ads.SetWaitsForClose(false);
    engine.LoadSceneNow(fw::scenes::FirstScene());
    fw::app::RunMonkey(engine, opt.monkeySeed, opt.frames, report);
    engine.SendApplicationQuit();
    std::string scenes;
    for (const std::string& s : report.scenes) scenes += " " + s;
    std::printf("fangwood: monkey %u: %ld frames, %ld input events, scenes:%s\n", opt.monkeySeed,
                report.frames, report.events, scenes.c_str());
    for (const std::string& f : report.faults)
        std::fprintf(stderr, "fangwood: monkey fault: %s\n", f.c_str());
    return report.faults.empty() ? 0 : 1;
}

// --autoplay: the bot, in the window or headless, printing each level it wins.
fw::app::Autoplay& Autoplay(fw::Engine& engine, const Options& opt, int levels) {
    fw::app::Autoplay& bot = fw::app::Autoplay::Install(engine, levels);
    bot.human.on = opt.human;
    bot.onLevelWon = [](const fw::app::LevelResult& r) {
        std::printf(
            "level %2d  time %6.1f s  game time %6.1f s  kills %d  bites landed %3d  taken %3d  coins %6d  "
            "hurt %3d  revives %d  restarts %d\n",
            r.level + 1, r.seconds, r.gameSeconds, r.kills, r.bitesLanded, r.bitesTaken, r.coins, r.hurt,
            r.revives, r.restarts);
        std::fflush(stdout);
    };
    return bot;
}

// The window, until the player closes it: the exit code then. With no display it returns nothing, the
// engine untouched, and the run goes on headless: the bot's, or else the game playing itself (on fresh
// progress unless --data-dir says where to play on from), which shows what it does.
std::optional<int> Window(Kept& kept, const Options& opt, fw::SimulatedAdNetwork& ads,
                          const std::string& first, fw::app::Autoplay*& bot) {
    fw::Engine& engine = kept.engine;
    fw::DesktopOptions& window = kept.window;
    window.screenshotPath = opt.screenshot;
    if (opt.windowWidth > 0) {
        engine.device.screenWidth = opt.windowWidth;
        engine.device.screenHeight = opt.windowHeight;
    }
    if (!opt.screenshot.empty()) window.frames = opt.frames;
    std::string& why = kept.why;
    if (fw::RunDesktop(engine, window, why) == fw::DesktopStatus::Closed) {
        if (!why.empty()) std::fprintf(stderr, "fangwood: %s\n", why.c_str());
        return bot && bot->stuck() ? 1 : 0;
    }
    if (bot) {
        std::printf("fangwood: no display (%s); the autoplay runs headless instead\n", why.c_str());
        return std::nullopt;
    }
    const int levels = opt.levels ? opt.levels : 3;
    std::printf(
        "fangwood: no display (%s); the game plays itself headless instead "
        "(--autoplay, %d levels)\n",
        why.c_str(), levels);
    ads.SetWaitsForClose(false);
    engine.services.review = std::make_shared<fw::ScriptedReviewService>();
    if (opt.dataDir.empty()) {
        UseFreshProgress(engine);
        engine.LoadSceneNow(first);
    }
    bot = &Autoplay(engine, opt, levels);
    return std::nullopt;
}

// --headless (and a window that found no display): fixed frames of --dt seconds until --frames have
// run or the bot, which bounds its own run and gives up on a level it cannot win, is done.
int Headless(fw::Engine& engine, const Options& opt, const fw::app::Autoplay* bot) {
    engine.device.drawn = false;
    for (long i = 0; (bot || i < opt.frames) && !engine.quitRequested(); ++i) engine.Step(opt.dt);
    engine.SendApplicationQuit();
    std::printf("fangwood: ran %ld frames of %.4f s; scene '%s'\n", engine.time.frameCount, opt.dt,
                engine.activeSceneName().c_str());
    if (bot) std::printf("%s", fw::app::ThemeSummary(bot->results()).c_str());
    if (bot && bot->stuck()) {
        std::fprintf(stderr, "fangwood: autoplay stuck after %zu levels\n", bot->results().size());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!fw::app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "fangwood: %s\n%s", error.c_str(), fw::app::Usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(fw::app::Usage(), stdout);
        return 0;
    }
    // The game switches its debug log off at the first loading screen; a developer's --verbose run pins
    // it on and echoes it, so nothing the game does silences it.
    fw::Log::SetDebugPinned(opt.verbose);
    fw::Log::SetDebugEcho(opt.verbose);
    if (!opt.bakeNavigation.empty()) return Bake(opt);
    // The levels' meshes the build baked beside the game, when it did (a build that did not, or a mesh
    // whose level changed since, is built as before).
    if (const std::string baked = fw::app::BakedNavigationDirectory(); !baked.empty())
        fw::NavMesh::SetBakedDirectory(baked);

    auto kept = std::make_unique<Kept>();
    fw::Engine& engine = kept->engine;
    engine.random.Seed(opt.seed);
    // The bot plays on from kept progress only when told where it is; the monkey never touches it.
    if ((opt.autoplay && opt.dataDir.empty()) || opt.monkey)
        UseFreshProgress(engine);
    else if (!UseSavedProgress(engine, opt, kept->saveLock))
        return 1;
    const auto ads = InstallServices(engine, opt, !opt.headless && !opt.autoplay);
    fw::scenes::RegisterAll(engine);
    if (opt.monkey) return Monkey(engine, opt, *ads);

    for (const auto& [key, text] : opt.prefs) {
        int number = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), number);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size())
            engine.prefs().SetInt(key, number);
        else
            engine.prefs().SetString(key, text);
    }
    if (opt.level > 0) engine.prefs().SetInt(PrefKeys::levelNo, opt.level - 1);
    // The levels' content is made meanwhile, while the menus play.
    kept->warmUp.emplace(engine.prefs().GetInt(PrefKeys::levelNo));
    const std::string first = !opt.scene.empty() ? opt.scene
                              : opt.level > 0    ? std::string(fw::scenes::kGameplayScene)
                                                 : fw::scenes::FirstScene();
    if (!engine.HasScene(first)) {
        std::fprintf(stderr, "fangwood: no scene named '%s'\n", first.c_str());
        return 2;
    }
    engine.LoadSceneNow(first);
    for (const std::string& name : opt.shows) {
        engine.Step(opt.dt);
        if (fw::Object* o = engine.Find(name, true))
            o->SetActive(true);
        else
            std::fprintf(stderr, "fangwood: no object '%s' to show\n", name.c_str());
    }
    for (const std::string& name : opt.taps) {
        engine.Step(opt.dt);  // starts run (and a panel opened by the tap before) before the tap
        if (!fw::TapButton(engine, name))
            std::fprintf(stderr, "fangwood: no active button '%s' took the tap\n", name.c_str());
    }
    fw::app::Autoplay* bot = opt.autoplay ? &Autoplay(engine, opt, opt.levels ? opt.levels : 30) : nullptr;
#ifdef __EMSCRIPTEN__
    Kept& run = *kept.release();  // the page's for as long as it is open
#else
    Kept& run = *kept;
#endif
    if (!opt.headless)
        if (const std::optional<int> closed = Window(run, opt, *ads, first, bot)) return *closed;
    return Headless(engine, opt, bot);
}
