// What posing the animals adds to a drawn frame: the busiest level (seven animals and the wolf) stepped
// headless, against the same step followed by posing every model (clips blended, legs on the ground).
// Also the one-off cost of making every species' model and clips. Debug logging is off, as in play.
#include <benchmark/benchmark.h>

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

void LoadBusiestLevel(fw::Engine& engine) {
    fw::Log::SetDebugEnabled(false);
    fw::scenes::RegisterAll(engine);
    engine.prefs().SetInt(PrefKeys::levelNo, fw::campaign::kLevelCount - 1);
    engine.prefs().SetString(PrefKeys::Revive, "No");
    engine.LoadSceneNow(fw::scenes::kGameplayScene);
    engine.RunFrames(5, kDt);
}

void BM_BusiestLevelStep(benchmark::State& state) {
    fw::Engine engine;
    LoadBusiestLevel(engine);
    for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_BusiestLevelStep);

void BM_BusiestLevelStepAndPose(benchmark::State& state) {
    fw::Engine engine;
    LoadBusiestLevel(engine);
    for (auto _ : state) {
        engine.Step(kDt);
        engine.Present();
    }
    state.counters["posed"] = static_cast<double>(engine.registries.Of<fw::Animator>().size());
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
