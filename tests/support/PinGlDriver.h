// Keeps the GL driver's libraries loaded to the end of the test process. Mesa keeps a few allocations
// for the life of the process (LLVM's and the driver's own); once SDL unloads the driver those show up
// under LeakSanitizer as leaks from an unknown module, which no suppression can name. Pinned, they keep
// their library names and tests/support/mesa.lsan.supp matches them.
#pragma once

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <string>

#include "desktop/gl/GlContext.h"

namespace fw::testing {

inline void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* path = info->dlpi_name;
            if (!path || !*path) return 0;
            for (const char* driver :
                 {"/dri/", "libLLVM", "libgallium", "libEGL_mesa", "libglapi", "libepoxy"})
                if (std::strstr(path, driver)) dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// For tests that make their context inside the code under test (RunDesktop): loads the driver through a
// context of its own on the offscreen driver and pins it before the test begins.
inline void PreloadGlDriver() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    gl::RequestContext();
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        std::string why;
        if (auto context = gl::Context::Create(w, why)) PinGlDriver();
        SDL_DestroyWindow(w);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}

}  // namespace fw::testing
