// fangwood: the game's executable. It plays in a window (platform/desktop); headless mode runs the
// registered scenes frame by frame with no window, for tests, demos and benchmarks, and is where a
// machine without a display ends up.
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
#include "platform/ui/Button.h"
#include "platform/desktop/DesktopApp.h"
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
    for (const std::string& name : opt.taps) {
        engine.Step(opt.dt);  // starts run (and a panel opened by the tap before) before the tap
        if (!fw::TapButton(engine, name)) std::fprintf(stderr, "fangwood: no active button '%s' took the tap\n", name.c_str());
    }
    if (!opt.headless) {
        fw::DesktopOptions window;
        window.screenshotPath = opt.screenshot;
        if (!opt.screenshot.empty()) window.frames = opt.frames;
        std::string why;
        const fw::DesktopStatus status = fw::RunDesktop(engine, window, why);
        if (status == fw::DesktopStatus::Closed) {
            if (!why.empty()) std::fprintf(stderr, "fangwood: %s\n", why.c_str());
            return 0;
        }
        std::printf("fangwood: no display (%s); running headless for %ld frames instead\n", why.c_str(), opt.frames);
    }
    for (long i = 0; i < opt.frames && !engine.quitRequested(); ++i) engine.Step(opt.dt);
    engine.SendApplicationQuit();
    std::printf("fangwood: ran %ld frames of %.4f s; scene '%s'\n", engine.time.frameCount, opt.dt,
                engine.activeSceneName().c_str());
    return 0;
}
