/*
 * Draws a frame through OpenGL, with the world beneath the UI, and picks the cheapest route to the
 * window. Render lays out the UI first, then draws the world directly, through an offscreen target
 * or not at all, and finally puts the UI on top at full drawable size. Quality settings decide the
 * world's resolution, so the UI stays sharp when the world is scaled down. Swap follows Render,
 * and its fence holds back the next Render.
 */
#include "desktop/GlFrame.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "desktop/CameraView.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

// A player's choice (0 or higher) wins and is capped only at the last level, so a software
// renderer does not lower it. The automatic level is the one held to kSoftwareQualityLevel; a
// negative playerQuality selects it.
int FrameQualityLevel(const DeviceState& device, bool software) {
    if (device.playerQuality >= 0) return std::min(device.playerQuality, DeviceState::kQualityLevelCount - 1);
    return software ? std::min(device.qualityLevel, kSoftwareQualityLevel) : device.qualityLevel;
}

RenderQuality FrameQuality(const DeviceState& device, bool software) {
    return RenderQuality::From(DeviceState::Preset(FrameQualityLevel(device, software)));
}

// Returns null on failure, when the partly built frame is destroyed with its context. The context
// comes first because the constructor already makes GL calls.
std::unique_ptr<GlFrame> GlFrame::Create(SDL_Window* window, std::string& why) {
    std::unique_ptr<gl::Context> context = gl::Context::Create(window, why);
    if (!context) return nullptr;
    std::unique_ptr<GlFrame> frame(new GlFrame(std::move(context)));
    if (!frame->world_.Init(why)) return nullptr;
    if (!frame->uiPass_.Init()) {
        why = "the UI pass did not start (see the error log)";
        return nullptr;
    }
    return frame;
}

GlFrame::GlFrame(std::unique_ptr<gl::Context> context) : context_(std::move(context)) {
    screenVao_ = gl::MakeVertexArray();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stays 0 if the query writes nothing, which counts as having no usable depth buffer.
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    windowDepth_ = depthBits >= 16;
}

GlFrame::~GlFrame() = default;

// Draws over whatever framebuffer and viewport the caller has bound. Depth test, culling and
// blending are left off afterwards, so later passes must enable what they need.
void GlFrame::Composite(GLuint texture, bool flipY, bool blend) const {
    const gl::Program& p = world_.programs().composite;
    p.Use();
    glUniform1f(p.Uniform("uFlipY"), flipY ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(screenVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

void GlFrame::Render(const Engine& engine, const PointerState& pointer) {
    fence_.Wait();  // one frame in flight
    int width = 0, height = 0;
    context_->DrawableSize(width, height);
    width = std::max(width, 1);
    // A minimised window can report a size of 0; at least one pixel keeps the target and viewport
    // sizes valid.
    height = std::max(height, 1);
    // A forced level bypasses both the player's choice and the software cap.
    quality_ = forcedLevel_ >= 0 ? RenderQuality::From(DeviceState::Preset(forcedLevel_))
                                 : FrameQuality(engine.device, context_->software());
    const float scale = std::clamp(quality_.renderScale, 0.25f, 1.0f);
    // The UI is laid out in window pixels and stretched over the drawable. It goes first: a menu's
    // opaque backdrop over the whole window leaves the world undrawn.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(context_->window(), &windowW, &windowH);
    const float uw = static_cast<float>(std::max(windowW, 1)), uh = static_cast<float>(std::max(windowH, 1));
    ui_.pointer = pointer;
    LayoutUiFrame(engine, ViewOf(engine, uw, uh), uw, uh, ui_);
    uiPass_.Prepare(ui_);
    // Unscaled, the world draws straight into the window: a copy of the frame costs a software
    // rasteriser about what a full-screen quad does. Scaled, it draws into a target of its own, then
    // stretched over the window.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // At scale 0.5 a 1280x720 drawable gets a 640x360 target. At scale 1 the sizes match, but a
    // window with under 16 depth bits still needs the target for its depth.
    const bool direct = w == width && h == height && windowDepth_;
    // Frees the offscreen target on frames that don't use it; Resize has to succeed again before
    // it is next bound.
    if (direct || uiPass_.hidesWorld()) world_.target().Release();
    std::string why;
    if (uiPass_.hidesWorld()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        world_.Render(engine, quality_, width, height);
    } else if (!world_.target().Resize(w, h, why)) {
        Log::Error("the world's target was refused: " + why);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Without the world the window is still cleared, so the UI is not drawn over an old frame.
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        world_.target().Bind();
        world_.Render(engine, quality_, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        if (w == width && h == height) {
            // Only the read side moves to the target; the window stays bound for drawing. Sizes
            // are equal here, so a plain copy replaces the shader pass.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, world_.target().framebuffer());
            glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            Composite(world_.target().color(), false, false);
        }
    }
    glViewport(0, 0, width, height);
    // Rebinds both sides, since the blit leaves reading on the world's target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto uiStart = std::chrono::steady_clock::now();
    uiPass_.DrawWorldCanvases(width, height);  // below the HUD, part of the world
    uiPass_.DrawScreen(width, height);
    if (world_.timed()) {
        // GL calls only queue work, so the UI time means little until the GPU has finished. The
        // stall is paid only when timing is on.
        glFinish();
        world_.stats().times.ui =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
    }
}

// Call it after Render and before Swap, as the back buffer's contents are undefined once swapped.
bool GlFrame::Screenshot(const std::string& path, std::string& why) const {
    int width = 0, height = 0;
    context_->DrawableSize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> pixels = gl::ReadRgba(0, 0, width, height);
    if (pixels.empty()) {
        why = "screenshot not read: the window has no pixels";
        return false;
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        why = "screenshot not written to " + path;
        return false;
    }
    return true;
}

void GlFrame::Swap() {
    context_->Swap();
    // Marked after the swap, so the wait at the start of the next Render covers this whole frame.
    fence_.Mark();
}

}  // namespace fw
