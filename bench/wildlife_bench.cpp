// One frame of a hunting level: 10, 100 and 1,000 animals on a navigation mesh, half of them
// wandering, half chasing a wolf that circles the middle. Reports the time per frame and per animal,
// and the time to build the level's mesh. Then a herd of 250, 1,000 and 4,000 animals made and, once
// started, destroyed, whose cost per animal should not grow with the herd (adding and removing
// colliders, stopping sequences, leaving the engine's lists), and a batch of 250 that comes and goes
// among a standing herd of those sizes. crowd_bench sets the frame beside Detour's own crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "support/Hunt.h"

namespace {

using bench::Hunt;
using bench::kDt;
using bench::PerAnimal;

void BM_NavMeshBuild(benchmark::State& state) {
    const fw::NavMeshInput level = bench::OpenGround();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = fw::NavMesh::Build(level);
        polygons = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
    state.SetLabel("200 x 200 m, 48 rocks");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_HuntFrame(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    Hunt hunt;
    fw::Engine& engine = hunt.engine;
    hunt.Herd(animals);
    engine.RunFrames(60, kDt);
    for (auto _ : state) engine.Step(kDt);
    PerAnimal(state, animals);
}
BENCHMARK(BM_HuntFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_HerdComesAndGoes(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    Hunt hunt;
    fw::Engine& engine = hunt.engine;
    double makeSeconds = 0, goSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<fw::ObjectHandle> herd = hunt.Herd(animals);
        auto t1 = std::chrono::steady_clock::now();
        // Not timed: one frame of the hunt, so that every animal starts; its cost grows with how
        // crowded the level is, not with what this measures.
        state.PauseTiming();
        engine.Step(kDt);
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        for (auto& h : herd)
            if (fw::Object* o = h.Get()) engine.Destroy(*o);
        engine.time.timeScale = 0;  // the frame that destroys them moves nothing
        engine.Step(kDt);
        engine.time.timeScale = 1;
        auto t3 = std::chrono::steady_clock::now();
        makeSeconds += std::chrono::duration<double>(t1 - t0).count();
        goSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    PerAnimal(state, animals);
    const double perRun = 1e6 / (static_cast<double>(state.iterations()) * animals);
    state.counters["make_us"] = makeSeconds * perRun;
    state.counters["go_us"] = goSeconds * perRun;
}
BENCHMARK(BM_HerdComesAndGoes)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same comings and goings of a batch of 250 animals, among a standing herd of 250, 1,000 or 4,000:
// what one animal costs to add and remove as the level fills, with the batch's own memory the same
// size at every count (the herd above grows past the processor's cache at 4,000, which this keeps out).
// The frame that removes the batch also runs the standing herd, so a like frame just before it, with
// nothing to remove, is taken off.
void BM_BatchAmongHerd(benchmark::State& state) {
    constexpr int kBatch = 250;
    const int standing = static_cast<int>(state.range(0));
    Hunt hunt;
    fw::Engine& engine = hunt.engine;
    hunt.Herd(standing);
    engine.Step(kDt);
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<fw::ObjectHandle> batch = hunt.Herd(kBatch);
        const auto t1 = Clock::now();
        engine.Step(kDt);  // the frame that starts them
        engine.time.timeScale = 0;
        const auto t2 = Clock::now();
        engine.Step(kDt);
        const auto t3 = Clock::now();
        for (auto& h : batch)
            if (fw::Object* o = h.Get()) engine.Destroy(*o);
        engine.Step(kDt);
        const auto t4 = Clock::now();
        engine.time.timeScale = 1;
        state.SetIterationTime(seconds(t0, t1) + seconds(t3, t4) - seconds(t2, t3));
    }
    PerAnimal(state, kBatch);
    state.counters["standing"] = standing;
}
BENCHMARK(BM_BatchAmongHerd)->Arg(250)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
