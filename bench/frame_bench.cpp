// One engine frame of 1,000 objects with one updating component each, against a plain loop of virtual
// calls over the same work (made in another translation unit, so each is a real call). The ratio is the
// engine's per-frame overhead: its phases' bookkeeping, the guard around each callback, the walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/PlainSpinner.h"

namespace {

constexpr int kObjects = 1000;

struct Spinner : fw::Component {
    float angle = 0;
    void Update() override { angle += 90.0f * engine().time.deltaTime; }
};

void BM_EngineFrame(benchmark::State& state) {
    fw::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_EngineFrame);

// The same frame in a scene that also holds objects ready but inactive, as the gameplay scene holds
// its thirty levels: they should cost next to nothing until they are switched on.
void BM_EngineFrameBesideInactive(benchmark::State& state) {
    fw::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
    fw::Object& shelf = engine.CreateObject("shelf");
    shelf.SetActive(false);
    for (int i = 0; i < state.range(0); ++i)
        engine.CreateObject("idle" + std::to_string(i), &shelf).AddComponent<Spinner>();
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["inactive"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EngineFrameBesideInactive)->Arg(0)->Arg(1000)->Arg(10000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench::Plain>> items;
    for (int i = 0; i < kObjects; ++i) items.push_back(bench::MakePlainSpinner());
    for (auto _ : state) {
        for (auto& p : items) p->Update(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace
