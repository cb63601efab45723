// fangwood: the game's executable. Headless mode runs the registered scenes frame by frame with no
// window, for tests, demos and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/AudioMixer.h"
#include "platform/CurlWebClient.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/JsonlAnalytics.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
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
        std::puts("fangwood: the desktop front end is not built yet; running the headless demo instead.");
        opt.headless = true;
    }
    fw::Log::SetDebugEcho(opt.verbose);

    fw::Engine engine;
    engine.random.Seed(opt.seed);
    std::string dataDir = opt.dataDir.empty() ? fw::DefaultDataDir() : opt.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine.SetPrefs(fw::OpenPrefStore(dataDir + "/prefs.db"));
    engine.services.clock = std::make_shared<fw::SystemLocalClock>();
    // The window feeds this from the mouse and the touch screen; headless it stays empty.
    engine.services.touch = std::make_shared<fw::PointerTouchInput>();
    fw::InstallSimulatedAds(engine);
    fw::InstallJsonlAnalytics(engine, dataDir);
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
    for (long i = 0; i < opt.frames && !engine.quitRequested(); ++i) engine.Step(opt.dt);
    engine.SendApplicationQuit();
    std::printf("fangwood: ran %ld frames of %.4f s; scene '%s'\n", engine.time.frameCount, opt.dt,
                engine.activeSceneName().c_str());
    return 0;
}
