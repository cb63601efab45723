// The GL ES 3.0 context the world and the UI draw with, made through SDL on the window it draws into
// (EGL under SDL's offscreen driver, so it runs with no display server; llvmpipe when there is no GPU).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace fw::gl {

// Asks SDL for a GL ES 3.0 context with 8-bit colour and a depth buffer (an unscaled world draws straight
// into the window). Call after SDL_Init and before the window is created (it needs SDL_WINDOW_OPENGL).
void RequestContext();

class Context {
public:
    // Null when no context could be made, with SDL's reason in `why`. Makes the context current.
    static std::unique_ptr<Context> Create(SDL_Window* window, std::string& why);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    SDL_Window* window() const { return window_; }
    const std::string& renderer() const { return renderer_; }
    // A rasteriser on the CPU (llvmpipe, softpipe, swrast): the quality default holds back for it.
    bool software() const;
    // Pixels of the drawable, which differ from the window's size on high-density displays.
    void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    // 0: no wait, 1: vertical sync. False when the driver refused.
    bool SetSwapInterval(int interval) const { return SDL_GL_SetSwapInterval(interval) == 0; }
    void Swap() const { SDL_GL_SwapWindow(window_); }

private:
    Context(SDL_Window* window, SDL_GLContext context);
    SDL_Window* window_;
    SDL_GLContext context_;
    std::string renderer_;
};

// True when `renderer` (a GL_RENDERER string) names a software rasteriser.
bool IsSoftwareRenderer(const std::string& renderer);

}  // namespace fw::gl
