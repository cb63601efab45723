// Reading the world position of the leaf of a chain of 4, 16 and 64 objects: while nothing moved (the
// cached value), and with the root moved before every read (the whole chain recomputed once). Skinning
// and shadows read thousands of these a frame, most of them of objects that did not move.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

fw::Object& Chain(fw::Engine& engine, int depth) {
    fw::Object* o = &engine.CreateObject("bone0");
    for (int i = 1; i < depth; ++i) {
        o = &engine.CreateObject("bone", o);
        o->localPosition = {0, 0.1f, 0.05f};
        o->localRotation = fw::Quat::Euler(2, 3, 0);
    }
    return *o;
}

void BM_LeafPositionUnmoved(benchmark::State& state) {
    fw::Engine engine;
    fw::Object& leaf = Chain(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(leaf.position());
    state.counters["depth"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LeafPositionUnmoved)->Arg(4)->Arg(16)->Arg(64);

void BM_LeafPositionRootMoved(benchmark::State& state) {
    fw::Engine engine;
    fw::Object& leaf = Chain(engine, static_cast<int>(state.range(0)));
    fw::Object& root = *engine.roots().front();
    float x = 0;
    for (auto _ : state) {
        root.localPosition = {x += 0.001f, 0, 0};
        benchmark::DoNotOptimize(leaf.position());
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LeafPositionRootMoved)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
