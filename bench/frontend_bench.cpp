// The desktop front end's work for one frame, beside the engine step: the widgets' layout, the sound
// pass and the render list (the world matrix of every listed shape and mesh). The scene shows 50
// objects (a HUD of 10 widgets, 35 shapes of which 5 carry a sound, a camera and 4 wolves' parts) and
// holds 0 or 1,000 hidden ones like them: levels and panels kept switched off, as the gameplay scene
// keeps its thirty levels. The hidden ones should cost next to nothing; compare the two runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/SoundOutput.h"
#include "desktop/UiLayout.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"

namespace {

// A level's worth of world: `count` shapes, every seventh with a sound.
void World(fw::Engine& engine, fw::Object& under, int count) {
    for (int i = 0; i < count; ++i) {
        fw::Object& o = engine.CreateObject("Rock" + std::to_string(i), &under);
        o.localPosition = {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3 + 5};
        o.AddComponent<fw::ShapeRenderer>();
        if (i % 7 == 0) o.AddComponent<fw::AudioSource>();
    }
}

// A panel of `count` laid-out widgets, alternately labels and buttons.
void Panel(fw::Engine& engine, fw::Object& under, int count) {
    for (int i = 0; i < count; ++i) {
        fw::Object& o = engine.CreateObject("Widget" + std::to_string(i), &under);
        fw::Widget& w = i % 2 ? static_cast<fw::Widget&>(o.AddComponent<fw::Button>())
                              : static_cast<fw::Widget&>(o.AddComponent<fw::Text>());
        w.rect.anchorMin = w.rect.anchorMax = {0, 1};
        w.rect.position = {100, -40.0f * static_cast<float>(i + 1)};
    }
}

struct Frame {
    std::vector<fw::PlacedWidget> placed;
    std::vector<fw::Mat4> drawn;
    fw::SoundOutput sound;

    void Run(const fw::Engine& engine) {
        const fw::CameraView view = fw::ViewOf(engine, 1280, 720);
        fw::LayoutWidgets(engine, view, placed);
        sound.Collect(engine);
        drawn.clear();
        for (const fw::ShapeRenderer* s : engine.registries.Of<fw::ShapeRenderer>())
            drawn.push_back(s->object().localToWorldMatrix());
        for (const fw::MeshRenderer* m : engine.registries.Of<fw::MeshRenderer>())
            drawn.push_back(m->object().localToWorldMatrix());
    }
};

void BM_FrontEndFrame(benchmark::State& state) {
    const int hidden = static_cast<int>(state.range(0));
    fw::Engine engine;
    fw::Object& eye = engine.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.localPosition = {0, 10, -10};
    eye.AddComponent<fw::Camera>();
    Panel(engine, engine.CreateObject("Hud"), 10);
    World(engine, engine.CreateObject("Level"), 35);
    for (int w = 0; w < 4; ++w) {
        fw::Object& wolf = engine.CreateObject("Wolf" + std::to_string(w));
        wolf.AddComponent<fw::MeshRenderer>();
    }
    // Hidden: world under switched-off levels and, with `widgets`, a tenth of it widgets of closed
    // panels (the gameplay scene holds a fifth of its hidden objects so).
    const int widgets = static_cast<int>(state.range(1)) ? 10 : 0;
    for (int made = 0; made < hidden; made += 100) {
        fw::Object& level = engine.CreateObject("HiddenLevel");
        World(engine, level, 100 - widgets);
        level.SetActive(false);
        fw::Object& panel = engine.CreateObject("HiddenPanel");
        Panel(engine, panel, widgets);
        panel.SetActive(false);
    }
    engine.Step(1.0f / 60);
    Frame frame;
    for (auto _ : state) {
        frame.Run(engine);
        benchmark::DoNotOptimize(frame.drawn.data());
    }
    state.counters["hidden"] = hidden;
    state.counters["placed"] = static_cast<double>(frame.placed.size());
    state.counters["drawn"] = static_cast<double>(frame.drawn.size());
}
BENCHMARK(BM_FrontEndFrame)
    ->ArgNames({"hidden", "with_widgets"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

void Count(const fw::Object& o, int& objects, int& hidden, int& hiddenWidgets) {
    ++objects;
    if (!o.activeInHierarchy()) {
        ++hidden;
        hiddenWidgets += o.firstWidget() != nullptr;
    }
    for (auto& child : o.children()) Count(*child, objects, hidden, hiddenWidgets);
}

// The same work on the game's own gameplay scene at its first level, for scale.
void BM_FrontEndGameplayScene(benchmark::State& state) {
    fw::Engine engine;
    fw::scenes::RegisterAll(engine);
    engine.LoadSceneNow(fw::scenes::kGameplayScene);
    engine.RunFrames(2, 1.0f / 60);
    Frame frame;
    for (auto _ : state) {
        frame.Run(engine);
        benchmark::DoNotOptimize(frame.drawn.data());
    }
    int objects = 0, hidden = 0, hiddenWidgets = 0;
    for (auto& root : engine.roots()) Count(*root, objects, hidden, hiddenWidgets);
    state.counters["objects"] = objects;
    state.counters["hidden"] = hidden;
    state.counters["hidden_widgets"] = hiddenWidgets;
    state.counters["placed"] = static_cast<double>(frame.placed.size());
    state.counters["drawn"] = static_cast<double>(frame.drawn.size());
}
BENCHMARK(BM_FrontEndGameplayScene)->Unit(benchmark::kMicrosecond);

}  // namespace
