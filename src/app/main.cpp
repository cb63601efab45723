// fangwood: the game's executable. Headless mode runs the registered scenes frame by frame with no
// window, for tests, demos and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "platform/AudioMixer.h"
#include "platform/CurlWebClient.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/JsonlAnalytics.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryPrefStore.h"
#include "platform/PrefStore.h"
#include "platform/ReviewService.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/TouchInput.h"
#include "platform/UrlOpener.h"
#include "scenes/Scenes.h"
#include "services/JsonParsing.h"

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
    if (!opt.headless) {
        std::puts("fangwood: the desktop front end is not built yet; the game plays itself headless instead "
                  "(--autoplay).");
        opt.headless = true;
        opt.autoplay = true;
        if (opt.levels == 0) opt.levels = 3;
    }
    fw::Log::SetDebugEcho(opt.verbose);

    fw::Engine engine;
    engine.random.Seed(opt.seed);
    // The autoplay leaves the player's progress alone and reads a fixed calendar, so that a run depends
    // on its seed alone; with --data-dir it plays on from the progress kept there.
    const bool keepProgress = !opt.autoplay || !opt.dataDir.empty();
    std::string dataDir = opt.dataDir.empty() ? fw::DefaultDataDir() : opt.dataDir;
    if (keepProgress) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        engine.SetPrefs(fw::OpenPrefStore(dataDir + "/prefs.db"));
        fw::InstallJsonlAnalytics(engine, dataDir);
    } else {
        engine.SetPrefs(std::make_unique<fw::MemoryPrefStore>());
    }
    if (opt.autoplay)
        engine.services.clock = std::make_shared<fw::ManualLocalClock>(fw::LocalDateTime{2025, 3, 1, 9, 0, 0});
    else
        engine.services.clock = std::make_shared<fw::SystemLocalClock>();
    // The window feeds this from the mouse and the touch screen; headless it stays empty.
    engine.services.touch = std::make_shared<fw::PointerTouchInput>();
    fw::SimulatedAdSettings ads;
    ads.seed = opt.seed;
    fw::InstallSimulatedAds(engine, ads);
    engine.services.haptics = std::make_shared<fw::CountingHaptics>();
    engine.services.mixer = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
    engine.services.web = std::make_shared<fw::CurlWebClient>(engine);
    engine.services.urlOpener = std::make_shared<fw::SpawnUrlOpener>();
    // Until the desktop front end draws the store's dialog, the prompt completes at once unshown.
    engine.services.review = std::make_shared<fw::ScriptedReviewService>();
    std::string warning;
    JsonParsing::serviceAddress = fw::app::BannerHost(opt, std::getenv("FANGWOOD_BANNER_HOST"), warning);
    if (!warning.empty()) std::fprintf(stderr, "fangwood: %s\n", warning.c_str());

    fw::scenes::RegisterAll(engine);
    const std::string first = opt.scene.empty() ? fw::scenes::FirstScene() : opt.scene;
    if (!engine.HasScene(first)) {
        std::fprintf(stderr, "fangwood: no scene named '%s'\n", first.c_str());
        return 2;
    }
    engine.LoadSceneNow(first);
    fw::app::Autoplay* bot = nullptr;
    if (opt.autoplay) {
        bot = &fw::app::Autoplay::Install(engine, opt.levels ? opt.levels : 30);
        bot->onLevelWon = [](const fw::app::LevelResult& r) {
            std::printf("level %2d  time %6.1f s  kills %d  coins %6d  revives %d\n", r.level + 1, r.seconds, r.kills,
                        r.coins, r.revives);
            std::fflush(stdout);
        };
    }
    // The bot bounds its own run; it gives up on a level it cannot win.
    for (long i = 0; (bot || i < opt.frames) && !engine.quitRequested(); ++i) engine.Step(opt.dt);
    engine.SendApplicationQuit();
    std::printf("fangwood: ran %ld frames of %.4f s; scene '%s'\n", engine.time.frameCount, opt.dt,
                engine.activeSceneName().c_str());
    if (bot && bot->stuck()) {
        std::fprintf(stderr, "fangwood: autoplay stuck after %zu levels\n", bot->results().size());
        return 1;
    }
    return 0;
}
