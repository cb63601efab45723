// The yardstick the renderer's frame is measured against: in the same kind of context as the game (SDL's
// window, GL ES 3.0, presenting with one frame in flight) a frame that clears the window and draws one
// textured quad over all of it. scripts/bench-render divides each preset's frame by this one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/gl/FrameFence.h"
#include "desktop/gl/GlContext.h"
#include "desktop/gl/Shader.h"
#include "desktop/gl/Targets.h"

namespace {

// The corners come from gl_VertexID alone, so no vertex buffer is needed: ids 0 to 3 give (0,0),
// (1,0), (0,1), (1,1), and id 2 lands at clip position (-1, 1).
constexpr const char* kQuadVs = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kQuadFs = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv); })";

// A picture with detail at every scale, so that sampling it is not a constant.
std::vector<std::uint8_t> Pattern(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(x ^ y);
            // The cast keeps the low eight bits, so the ramp wraps: x = 86 gives 258, stored as 2.
            p[1] = static_cast<std::uint8_t>(x * 3);
            // Checks of 16 texels, either 0 or 200.
            p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) & 1) * 200);
            p[3] = 255;
        }
    return rgba;
}

void BM_ReferenceQuad(benchmark::State& state) {
    // Set before the context exists, since Mesa's software rasteriser reads it when it starts; the
    // final 0 keeps a value the caller has already set.
    setenv("LP_NUM_THREADS", "2", 0);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    // The hint has to come before the video subsystem starts, which is when SDL picks its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    fw::gl::RequestContext();
    SDL_Window* window = SDL_CreateWindow("quad", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string why;
    std::unique_ptr<fw::gl::Context> context = window ? fw::gl::Context::Create(window, why) : nullptr;
    if (!context) {
        state.SkipWithError(why.c_str());
    } else {
        // The GL objects live in this block so that their destructors run before the context is
        // reset below.
        fw::gl::Program program = fw::gl::Program::Build(kQuadVs, kQuadFs, why);
        const std::vector<std::uint8_t> pattern = Pattern(256);
        fw::gl::TextureName texture = fw::gl::UploadRgba(pattern.data(), 256, 256);
        fw::gl::VertexArray vao = fw::gl::MakeVertexArray();
        fw::gl::FrameFence fence;
        program.BindSampler("uTexture", 0);
        auto one = [&] {
            // Waiting here on the mark left after the previous swap keeps at most one frame in
            // flight.
            fence.Wait();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            glClearColor(0.3f, 0.5f, 0.8f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            program.Use();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture.id());
            glBindVertexArray(vao.id());
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            context->Swap();
            fence.Mark();
        };
        if (!program) {
            state.SkipWithError(why.c_str());
        } else {
            // Five untimed frames first, so that first-use costs stay out of the measurement.
            for (int i = 0; i < 5; ++i) one();
            for (auto _ : state) one();
            fence.Wait();
            // A rate is divided by the elapsed time: 600 iterations in 2 seconds report 300.
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.SetLabel(context->renderer());
        }
    }
    // Teardown runs in reverse order of creation: context, window, then SDL's video.
    context.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// CPU time covers all the process's threads, the rasteriser's included, while wall time decides
// the rate and the two-second minimum.
BENCHMARK(BM_ReferenceQuad)
    ->Args({800, 480})
    ->Args({1280, 720})
    ->ArgNames({"w", "h"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
