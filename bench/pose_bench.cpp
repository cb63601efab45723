// What posing the animals adds to a drawn frame: the busiest level (seven animals and the wolf) stepped
// headless while the autoplay bot plays it, against the same step followed by posing every model (clips
// blended, legs on the ground).
// Also the one-off cost of making every species' model and clips. Debug logging is off, as in play.
#include <benchmark/benchmark.h>

#include "app/Autoplay.h"
#include "campaign/LevelTable.h"
#include "content/Quadruped.h"
#include "content/Species.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The busiest level as it is played: the autoplay bot steers the wolf to its prey and bites. Once the
// level is over (won, or the wolf down, when game time stops for the revive offer) or the bot has moved
// on to another screen, the level is loaded afresh with the clock stopped, so that every timed step is
// one of play.
class PlayedLevel {
public:
    PlayedLevel() {
        fw::Log::SetDebugEnabled(false);
        fw::scenes::RegisterAll(engine);
        bot = &fw::app::Autoplay::Install(engine, fw::campaign::kLevelCount);
        bot->onLevelWon = [this](const fw::app::LevelResult&) {
            over_ = true;
            ++won;
        };
        Load();
    }
    void Step(benchmark::State& state, bool present) {
        engine.Step(kDt);
        if (present) engine.Present();
        if (!over_ && engine.time.timeScale > 0 && engine.activeSceneName() == fw::scenes::kGameplayScene)
            return;
        state.PauseTiming();
        ++reloads;
        Load();
        state.ResumeTiming();
    }

    fw::Engine engine;
    fw::app::Autoplay* bot = nullptr;
    int reloads = 0, won = 0;

private:
    void Load() {
        engine.prefs().SetInt(PrefKeys::levelNo, fw::campaign::kLevelCount - 1);
        engine.prefs().SetString(PrefKeys::Revive, "No");
        engine.LoadSceneNow(fw::scenes::kGameplayScene);
        engine.RunFrames(5, kDt);
        over_ = false;
    }
    bool over_ = false;
};

void BM_BusiestLevelStep(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.Step(state, false);
    state.counters["reloads"] = level.reloads;
    state.counters["won"] = level.won;
}
BENCHMARK(BM_BusiestLevelStep);

void BM_BusiestLevelStepAndPose(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.Step(state, true);
    state.counters["posed"] = static_cast<double>(level.engine.registries.Of<fw::Animator>().size());
    state.counters["reloads"] = level.reloads;
    state.counters["won"] = level.won;
}
BENCHMARK(BM_BusiestLevelStepAndPose);

void BM_BuildEverySpecies(benchmark::State& state) {
    for (auto _ : state)
        for (int s = 0; s < fw::content::kSpeciesCount; ++s)
            benchmark::DoNotOptimize(
                fw::content::BuildQuadruped(fw::content::DesignOf(static_cast<fw::content::Species>(s))));
}
BENCHMARK(BM_BuildEverySpecies)->Unit(benchmark::kMillisecond);

}  // namespace
