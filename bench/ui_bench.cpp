// The UI pass at 1280x720 on the offscreen GL context (llvmpipe where there is no GPU): the main menu
// with its daily-reward pop-up and the gameplay HUD, laid out, painted into the draw list and drawn,
// waiting for the GPU each time. The reference is the painting alone (the CPU's share of the pass).
// Run with SDL_VIDEODRIVER=offscreen; without a context the GL cases report an error and skip.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/CameraView.h"
#include "desktop/gl/GlContext.h"
#include "desktop/ui/UiPass.h"
#include "engine/Engine.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A hidden window with a GL ES 3.0 context, for as long as a benchmark runs.
class Offscreen {
public:
    Offscreen() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        fw::gl::RequestContext();
        window_ = SDL_CreateWindow("ui bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = fw::gl::Context::Create(window_, why_);
    }
    ~Offscreen() {
        context_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<fw::gl::Context> context_;
    std::string why_;
};

void Open(fw::Engine& engine, const char* scene) {
    fw::scenes::RegisterAll(engine);
    engine.LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
}

const char* SceneOf(const benchmark::State& state) {
    return state.range(0) == 0 ? fw::scenes::kMainScene : fw::scenes::kGameplayScene;
}

void BM_UiPassFrame(benchmark::State& state) {
    Offscreen gl;
    if (!gl.ok()) return state.SkipWithError("no offscreen GL context");
    fw::Engine engine;
    Open(engine, SceneOf(state));
    auto pass = std::make_unique<fw::ui::UiPass>();
    if (!pass->Init()) return state.SkipWithError("the UI pass did not start");
    fw::UiFrame frame;
    for (auto _ : state) {
        fw::LayoutUiFrame(engine, fw::ViewOf(engine, kW, kH), kW, kH, frame);
        glClear(GL_COLOR_BUFFER_BIT);
        pass->Draw(frame, kW, kH);
        glFinish();
    }
    state.counters["batches"] = static_cast<double>(pass->drawList().batches().size());
    state.counters["triangles"] = static_cast<double>(pass->drawList().indices().size() / 3);
    state.counters["hidesWorld"] = pass->hidesWorld();
    pass.reset();  // its GL names go before the context
}
BENCHMARK(BM_UiPassFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UiPaintOnly(benchmark::State& state) {
    fw::Engine engine;
    Open(engine, SceneOf(state));
    fw::ui::GlyphAtlas atlas;
    fw::ui::UiPainter painter(atlas);
    fw::ui::UiDrawList list;
    fw::UiFrame frame;
    for (auto _ : state) {
        fw::LayoutUiFrame(engine, fw::ViewOf(engine, kW, kH), kW, kH, frame);
        painter.Paint(frame, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_UiPaintOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
