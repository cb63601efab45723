// fangwood: the game's executable. It plays in a window (platform/desktop); headless mode runs the
// registered scenes frame by frame with no window, for tests, demos and benchmarks, and is where a
// machine without a display ends up.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "backends/CurlWebClient.h"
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

// A run of the bot leaves the player's progress and analytics alone and reads a fixed calendar, so that
// it depends on its seed alone.
void UseFreshProgress(fw::Engine& engine) {
    engine.SetPrefs(PrefRules::Guard(std::make_unique<fw::MemoryPrefStore>()));
    engine.services.analytics = nullptr;
    engine.services.clock = std::make_shared<fw::ManualLocalClock>(fw::LocalDateTime{2025, 3, 1, 9, 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
    fw::app::Options opt;
    std::string error;
    if (!fw::app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "fangwood: %s\n%s", error.c_str(), fw::app::Usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(fw::app::Usage(), stdout);
        return 0;
    }
    fw::Log::SetDebugEcho(opt.verbose);
    if (!opt.bakeNavigation.empty()) {
        if (!fw::scenes::BakeLevelMeshes(opt.bakeNavigation, &error)) {
            std::fprintf(stderr, "fangwood: baking the levels' meshes failed: %s\n", error.c_str());
            return 1;
        }
        std::printf("fangwood: baked the levels' meshes into %s\n", opt.bakeNavigation.c_str());
        return 0;
    }
    // The levels' meshes the build baked beside the game, when it did (a build that did not, or a mesh
    // whose level changed since, is built as before).
    if (const std::string baked = fw::app::BakedNavigationDirectory(); !baked.empty())
        fw::NavMesh::SetBakedDirectory(baked);

    fw::Engine engine;
    engine.random.Seed(opt.seed);
    std::unique_ptr<fw::SaveLock> saveLock;  // held until the game ends
    // The bot plays on from kept progress only when told where it is; the monkey never touches it.
    const bool freshProgress = (opt.autoplay && opt.dataDir.empty()) || opt.monkey;
    if (freshProgress) {
        UseFreshProgress(engine);
    } else {
        const std::string dataDir = opt.dataDir.empty() ? fw::DefaultDataDir() : opt.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // Two games on one save would overwrite each other's progress key by key.
        std::string why;
        saveLock = fw::SaveLock::Take(dataDir, why);
        if (!saveLock) {
            if (why == "in use")
                std::fprintf(stderr,
                             "fangwood: the save in %s is in use by another running game; close it first\n",
                             dataDir.c_str());
            else
                std::fprintf(stderr, "fangwood: cannot lock the save in %s: %s\n", dataDir.c_str(),
                             why.c_str());
            return 1;
        }
        engine.SetPrefs(PrefRules::Guard(fw::OpenPrefStore(dataDir + "/prefs.db")));
        fw::InstallJsonlAnalytics(engine, dataDir);
        engine.services.clock = std::make_shared<fw::SystemLocalClock>();
    }
    // The window feeds this from the mouse and the touch screen; headless it stays empty.
    engine.services.touch = std::make_shared<fw::PointerTouchInput>();
    // A player in the window closes each ad with its close button; headless, and for the bot, ads close
    // themselves at their end.
    const bool player = !opt.headless && !opt.autoplay;
    fw::SimulatedAdSettings ads;
    ads.seed = opt.seed;
    ads.waitsForClose = player;
    auto adNetwork = fw::InstallSimulatedAds(engine, ads);
    // In the window a pulse rumbles the controller, or shakes the view without one.
    if (player)
        engine.services.haptics = std::make_shared<fw::ControllerHaptics>(engine);
    else
        engine.services.haptics = std::make_shared<fw::CountingHaptics>();
    engine.services.mixer = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
    engine.services.web = std::make_shared<fw::CurlWebClient>(engine);
    engine.services.urlOpener = std::make_shared<fw::SpawnUrlOpener>();
    // The window asks the player with its own rating dialog; headless (and for the bot) the prompt
    // completes at once unshown.
    if (player)
        engine.services.review = std::make_shared<fw::DesktopReviewService>();
    else
        engine.services.review = std::make_shared<fw::ScriptedReviewService>();
    std::string warning;
    JsonParsing::serviceAddress = fw::app::BannerHost(opt, std::getenv("FANGWOOD_BANNER_HOST"), warning);
    if (!warning.empty()) std::fprintf(stderr, "fangwood: %s\n", warning.c_str());

    fw::scenes::RegisterAll(engine);
    if (opt.monkey) {
        fw::app::MonkeyReport report;
        engine.SetPrefs(
            fw::app::WatchWallet(PrefRules::Guard(std::make_unique<fw::MemoryPrefStore>()), report));
        adNetwork->SetWaitsForClose(false);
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
    if (opt.level > 0) engine.prefs().SetInt(PrefKeys::levelNo, opt.level - 1);
    // The levels' content is made meanwhile, while the menus play.
    const fw::scenes::LevelWarmUp warmUp(engine.prefs().GetInt(PrefKeys::levelNo));
    const std::string first = !opt.scene.empty() ? opt.scene
                              : opt.level > 0    ? std::string(fw::scenes::kGameplayScene)
                                                 : fw::scenes::FirstScene();
    if (!engine.HasScene(first)) {
        std::fprintf(stderr, "fangwood: no scene named '%s'\n", first.c_str());
        return 2;
    }
    engine.LoadSceneNow(first);
    for (const std::string& name : opt.taps) {
        engine.Step(opt.dt);  // starts run (and a panel opened by the tap before) before the tap
        if (!fw::TapButton(engine, name))
            std::fprintf(stderr, "fangwood: no active button '%s' took the tap\n", name.c_str());
    }
    fw::app::Autoplay* bot = nullptr;
    auto startBot = [&](int levels) {
        bot = &fw::app::Autoplay::Install(engine, levels);
        bot->human.on = opt.human;
        bot->onLevelWon = [](const fw::app::LevelResult& r) {
            std::printf("level %2d  time %6.1f s  kills %d  coins %6d  hurt %3d  revives %d  restarts %d\n",
                        r.level + 1, r.seconds, r.kills, r.coins, r.hurt, r.revives, r.restarts);
            std::fflush(stdout);
        };
    };
    if (opt.autoplay) startBot(opt.levels ? opt.levels : 30);
    if (!opt.headless) {
        fw::DesktopOptions window;
        window.screenshotPath = opt.screenshot;
        if (!opt.screenshot.empty()) window.frames = opt.frames;
        std::string why;
        const fw::DesktopStatus status = fw::RunDesktop(engine, window, why);
        if (status == fw::DesktopStatus::Closed) {
            if (!why.empty()) std::fprintf(stderr, "fangwood: %s\n", why.c_str());
            return bot && bot->stuck() ? 1 : 0;
        }
        if (bot) {
            std::printf("fangwood: no display (%s); the autoplay runs headless instead\n", why.c_str());
        } else {
            // Without a display the game shows what it does by playing itself, on fresh progress unless
            // --data-dir says where to play on from. The window left the engine untouched.
            const int levels = opt.levels ? opt.levels : 3;
            std::printf(
                "fangwood: no display (%s); the game plays itself headless instead "
                "(--autoplay, %d levels)\n",
                why.c_str(), levels);
            adNetwork->SetWaitsForClose(false);
            engine.services.review = std::make_shared<fw::ScriptedReviewService>();
            if (opt.dataDir.empty()) {
                UseFreshProgress(engine);
                engine.LoadSceneNow(first);
            }
            startBot(levels);
        }
    }
    engine.device.drawn = false;
    // The bot bounds its own run; it gives up on a level it cannot win.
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
