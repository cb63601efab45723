#include "desktop/gl/GlContext.h"

#include "desktop/gl/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fw::gl {
namespace {

// Major × 10 + minor of the current context.
int ContextVersion() {
#ifdef __EMSCRIPTEN__
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // an unscaled world draws straight into the window
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<Context> Context::Create(SDL_Window* window, std::string& why) {
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        why = std::string("no GL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0 || ContextVersion() < 30) {
        why = "the GL context is not GL ES 3.0 or later";
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::unique_ptr<Context>(new Context(window, context));
}

#ifdef __EMSCRIPTEN__
// A browser names itself as WebGL's renderer; the rasteriser under it (SwiftShader on a machine without
// a GPU) is told only by an extension. The name is copied into `out`, cut to `size`.
// clang-format off
EM_JS(void, fangwood_unmasked_renderer, (char* out, int size), {
    const gl = GL.currentContext && GL.currentContext.GLctx;
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", out, size);
});
// clang-format on
#endif

Context::Context(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
#ifdef __EMSCRIPTEN__
    char name[256] = {};
    fangwood_unmasked_renderer(name, sizeof name);
    renderer_ = name;
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = name ? name : "";
#endif
}

Context::~Context() { SDL_GL_DeleteContext(context_); }

bool Context::software() const { return IsSoftwareRenderer(renderer_); }

bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace fw::gl
