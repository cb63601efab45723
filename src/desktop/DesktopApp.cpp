#include "desktop/DesktopApp.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "desktop/DesktopInput.h"
#include "desktop/GlFrame.h"
#include "desktop/SoundOutput.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
// The page hides its loading bar when the first frame is on the canvas (web/index.html).
// clang-format off
EM_JS(void, fangwood_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on
#endif

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFirstFrame = 1.0f / 60;
// A stall (a dragged window, a debugger) must not land in the game as one giant step.
constexpr float kLongestFrame = 0.25f;
#ifndef __EMSCRIPTEN__  // a browser paces the frames itself
// The rate when the game asks for the platform's default, and the refresh of a display that tells none.
constexpr int kDefaultRate = 60;
#endif

// What of the device state the window last took, so that only changes are applied.
struct Applied {
    int width, height;
    bool fullScreen;
    bool vSync;
};

class Session {
public:
    Session(Engine& engine, SDL_Window* window, GlFrame& frame)
        : engine_(engine), window_(window), frame_(frame), input_(engine) {
        const DeviceState& d = engine.device;
        applied_ = {d.screenWidth, d.screenHeight, d.fullScreen, d.vSyncCount > 0};
        frame_.context().SetSwapInterval(applied_.vSync ? 1 : 0);
        input_.SetLayout(&frame_.placed());
        input_.SetOverlays(&frame_.overlays());
    }

    // Each frame: events → input → step → present → render → swap → sound, then a wait for the frame's slot.
    // A browser calls the frame from its own animation frames instead, and this returns at once.
    void Run(const DesktopOptions& options, std::string& why) {
        if (!sound_.Open(why)) why = "no sound device (" + why + "); playing silently";
        options_ = &options;
        why_ = &why;
        last_ = deadline_ = Clock::now();
#ifdef __EMSCRIPTEN__
        // The page's one thread must return to the browser between frames: the session runs on from
        // its animation frames, and the caller's stack stays where it is (simulate_infinite_loop).
        emscripten_set_main_loop_arg(
            [](void* self) {
                auto* session = static_cast<Session*>(self);
                if (!session->Frame()) {
                    emscripten_cancel_main_loop();
                    session->engine_.SendApplicationQuit();
                }
            },
            this, 0, 1);
#else
        while (Frame()) Pace();
        engine_.SendApplicationQuit();
#endif
    }

private:
    // False once the run is over.
    bool Frame() {
        const DesktopOptions& options = *options_;
        if (options.frames >= 0 && frames_ >= options.frames) return false;
        const Clock::time_point start = Clock::now();
        if (!Events()) return false;
        ApplyDeviceState();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_.SetWindowSize(w, h);
        input_.BeforeStep();
        const float dt = frames_ == 0 ? kFirstFrame : std::chrono::duration<float>(start - last_).count();
        last_ = start;
        engine_.Step(std::clamp(dt, 0.0f, kLongestFrame));
        engine_.Present();
        frame_.Render(engine_, input_.pointerState());
        {
            // The next frame's HUD places its pointers on the canvas the banner leaves.
            const ScreenRect& canvas = frame_.overlays().canvas;
            engine_.device.canvasTop = static_cast<int>(std::lround(canvas.y));
            engine_.device.canvasBottom = std::max(0, h - static_cast<int>(std::lround(canvas.y + canvas.h)));
        }
        ++frames_;
        if (options.frames >= 0 && frames_ == options.frames && !options.screenshotPath.empty()) {
            std::string failed;
            if (!frame_.Screenshot(options.screenshotPath, failed)) *why_ = failed;
        }
        frame_.Swap();
#ifdef __EMSCRIPTEN__
        if (frames_ == 1) fangwood_first_frame();
#endif
        sound_.Collect(engine_);
        return !engine_.quitRequested();
    }

    // False when the player asked to quit.
    bool Events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                e.window.data1 > 0 && e.window.data2 > 0) {
                engine_.device.screenWidth = applied_.width = e.window.data1;
                engine_.device.screenHeight = applied_.height = e.window.data2;
                engine_.device.orientation = e.window.data1 >= e.window.data2
                                                 ? ScreenOrientation::LandscapeLeft
                                                 : ScreenOrientation::Portrait;
            }
            input_.Handle(e);
        }
        return !input_.quitRequested();
    }

    void ApplyDeviceState() {
        const DeviceState& d = engine_.device;
        if (d.fullScreen != applied_.fullScreen) {
            SDL_SetWindowFullscreen(window_, d.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            applied_.fullScreen = d.fullScreen;
        }
        if (!d.fullScreen && (d.screenWidth != applied_.width || d.screenHeight != applied_.height)) {
            SDL_SetWindowSize(window_, d.screenWidth, d.screenHeight);
            applied_.width = d.screenWidth;
            applied_.height = d.screenHeight;
        }
        if ((d.vSyncCount > 0) != applied_.vSync) {
            applied_.vSync = d.vSyncCount > 0;
            frame_.context().SetSwapInterval(applied_.vSync ? 1 : 0);
        }
    }

#ifndef __EMSCRIPTEN__
    // Vertical sync wins over the target rate, as on mainstream engines; the sleep backs it up where
    // presenting does not wait (software renderers, virtual displays). Frames keep to a running deadline
    // so that short and long frames even out; one that falls a whole frame behind starts a new count.
    // The player's cap stands in for the game's target rate; with no cap and no vertical sync a frame
    // follows the last at once.
    void Pace() {
        const DeviceState& d = engine_.device;
        int rate = d.frameRateCap >= 0     ? d.frameRateCap
                   : d.targetFrameRate > 0 ? d.targetFrameRate
                                           : kDefaultRate;
        if (rate == 0 && d.vSyncCount == 0) {
            deadline_ = Clock::now();
            return;
        }
        if (d.vSyncCount > 0) {
            SDL_DisplayMode mode{};
            int display = SDL_GetWindowDisplayIndex(window_);
            int refresh =
                display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : kDefaultRate;
            rate = std::max(1, refresh / d.vSyncCount);
        }
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        deadline_ += period;
        const Clock::time_point now = Clock::now();
        if (deadline_ + period < now) deadline_ = now;
        std::this_thread::sleep_until(deadline_);
    }
#endif

    Engine& engine_;
    SDL_Window* window_;
    GlFrame& frame_;
    DesktopInput input_;
    SoundOutput sound_;
    Applied applied_{};
    Clock::time_point deadline_, last_;
    const DesktopOptions* options_ = nullptr;
    std::string* why_ = nullptr;
    long frames_ = 0;
};

}  // namespace

DesktopStatus RunDesktop(Engine& engine, const DesktopOptions& options, std::string& why) {
    // SDL quietly falls back to an invisible window when there is no display; a player would wait for
    // a window that never shows. Its offscreen and dummy drivers run only when asked for by name. Only
    // an X11 or Wayland desktop is found through the environment; elsewhere (a browser, a phone) SDL's
    // own driver decides.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool named = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
    if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return DesktopStatus::NoDisplay;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return DesktopStatus::NoDisplay;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!named && (driver == "offscreen" || driver == "dummy")) {
        why = "SDL found no display, only its " + driver + " driver";
        SDL_Quit();
        return DesktopStatus::NoDisplay;
    }
    DeviceState& d = engine.device;
    gl::RequestContext();
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (d.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(d.screenWidth, 1), std::max(d.screenHeight, 1), flags);
    std::unique_ptr<GlFrame> frame = window ? GlFrame::Create(window, why) : nullptr;
    if (!frame) {
        if (!window) why = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return DesktopStatus::NoDisplay;
    }
    // A software rasteriser starts on the preset that holds the frame rate there.
    if (frame->context().software()) d.qualityLevel = std::min(d.qualityLevel, kSoftwareQualityLevel);
    if (int ram = SDL_GetSystemRAM(); ram > 0) d.systemMemoryMB = ram;
    SDL_StopTextInput();  // on until a field is focused, so no input method pops up over the game
#ifdef __EMSCRIPTEN__
    // The browser runs the frames once this call has handed the page back, and the stack is reused
    // then: the session and its frame live as long as the page. Run does not return here.
    (new Session(engine, window, *frame.release()))->Run(options, why);
#endif
    {
        Session session(engine, window, *frame);
        session.Run(options, why);
    }
    frame.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return DesktopStatus::Closed;
}

}  // namespace fw
