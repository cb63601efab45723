// Frames of the busiest level (the 29th: seven animals, the marsh's pools, trees and reeds, and rain)
// seen from the wolf's start towards the hunt, drawn by the GL frame at 800x480 and 1280x720 for each quality
// preset: one frame is the engine's step, the world's passes, the UI and presenting with one frame in flight.
// The CPU time is the whole process's (all the rasteriser's threads). Counters: fps over the whole frame, and
// the split per pass in milliseconds, measured in a second run that waits for the GPU after each pass
// (shadow, opaque, sky, transparent, ui) and the renderer's own CPU work (cpu). Run on two cores as the
// targets are set: scripts/bench-render.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/SimulatedAdNetwork.h"
#include "campaign/LevelTable.h"
#include "desktop/GlFrame.h"
#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/TouchInput.h"
#include "progress/PrefKeys.h"
#include "progress/PrefRules.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kSplitFrames = 30;
constexpr int kBusiestLevel = 28;  // 0-based

struct Scene {
    fw::Engine engine;
    Scene() {
        engine.SetPrefs(PrefRules::Guard(std::make_unique<fw::MemoryPrefStore>()));
        engine.services.clock =
            std::make_shared<fw::ManualLocalClock>(fw::LocalDateTime{2025, 3, 1, 9, 0, 0});
        engine.services.touch = std::make_shared<fw::PointerTouchInput>();
        engine.services.mixer = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
        fw::InstallSimulatedAds(engine);
        fw::scenes::RegisterAll(engine);
        engine.prefs().SetInt(PrefKeys::levelNo, kBusiestLevel);
        engine.LoadSceneNow(fw::scenes::kGameplayScene);
        for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);  // the level set up, the camera behind the wolf
    }
};

void BM_LevelFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    fw::Log::SetErrorEcho(false);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int preset = static_cast<int>(state.range(2));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    fw::gl::RequestContext();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string why;
    std::unique_ptr<fw::GlFrame> frame = window ? fw::GlFrame::Create(window, why) : nullptr;
    if (!frame) {
        state.SkipWithError(why.c_str());
    } else {
        Scene scene;
        scene.engine.device.screenWidth = width;
        scene.engine.device.screenHeight = height;
        frame->ForceQualityLevel(preset);
        auto one = [&] {
            scene.engine.Step(1.0f / 60);
            scene.engine.Present();
            frame->Render(scene.engine, {});
            frame->Swap();
        };
        for (int i = 0; i < 5; ++i) one();
        for (auto _ : state) one();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        // The split, waiting for the GPU between passes.
        fw::PassTimes sum;
        frame->world().SetTimed(true);
        for (int i = 0; i < kSplitFrames; ++i) {
            one();
            const fw::PassTimes& t = frame->world().stats().times;
            sum.shadow += t.shadow, sum.opaque += t.opaque, sum.sky += t.sky;
            sum.transparent += t.transparent, sum.ui += t.ui, sum.cpu += t.cpu;
        }
        const auto& s = frame->world().stats();
        state.counters["shadow_ms"] = sum.shadow / kSplitFrames;
        state.counters["opaque_ms"] = sum.opaque / kSplitFrames;
        state.counters["sky_ms"] = sum.sky / kSplitFrames;
        state.counters["transp_ms"] = sum.transparent / kSplitFrames;
        state.counters["ui_ms"] = sum.ui / kSplitFrames;
        state.counters["cpu_ms"] = sum.cpu / kSplitFrames;
        state.counters["tris"] = static_cast<double>(s.triangles);
        state.counters["draws"] = static_cast<double>(s.drawCalls);
        state.SetLabel(std::string(fw::DeviceState::Preset(preset).name) + " on " +
                       frame->context().renderer());
    }
    frame.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{800}, {480}, {0, 1, 2, 3}})
    ->ArgsProduct({{1280}, {720}, {0, 1, 2, 3}})
    ->ArgNames({"w", "h", "preset"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
