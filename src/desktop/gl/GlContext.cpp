/*
 * Asks SDL for an ES 3.0 context, makes one on a window, and recognises CPU rasterisers by the
 * renderer's name. The constructor queries GL for that name, so Create has to make the context
 * current before it builds the object. The window is borrowed: the destructor deletes the context
 * and leaves the window alone.
 */
#include "desktop/gl/GlContext.h"

#include <epoxy/gl.h>

namespace fw::gl {

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<Context> Context::Create(SDL_Window* window, std::string& why) {
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        why = std::string("no GL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Epoxy reports ten times the major version plus the minor, so 3.0 gives 30 and 3.2 gives 32.
    // It asks the current context, which is why it comes after SDL_GL_MakeCurrent.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 30) {
        why = "the GL context is not GL ES 3.0 or later";
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::unique_ptr<Context>(new Context(window, context));
}

Context::Context(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = name ? name : "";
}

Context::~Context() { SDL_GL_DeleteContext(context_); }

bool Context::software() const { return IsSoftwareRenderer(renderer_); }

bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace fw::gl
