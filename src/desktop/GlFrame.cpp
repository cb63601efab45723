#include "desktop/GlFrame.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Engine.h"

namespace fw {
namespace {

// Long enough for any real frame; a driver that never signals must not hang the game.
constexpr GLuint64 kFenceTimeoutNs = 1'000'000'000;

}  // namespace

RenderQuality FrameQuality(const DeviceState& device, bool software) {
    const int level = software ? std::min(device.qualityLevel, kSoftwareQualityLevel) : device.qualityLevel;
    return RenderQuality::From(DeviceState::Preset(level));
}

std::unique_ptr<GlFrame> GlFrame::Create(SDL_Window* window, std::string& why) {
    std::unique_ptr<gl::Context> context = gl::Context::Create(window, why);
    if (!context) return nullptr;
    std::unique_ptr<GlFrame> frame(new GlFrame(std::move(context)));
    if (!frame->world_.Init(why)) return nullptr;
    return frame;
}

GlFrame::GlFrame(std::unique_ptr<gl::Context> context) : context_(std::move(context)) {
    screenVao_ = gl::MakeVertexArray();
}

GlFrame::~GlFrame() {
    if (fence_) glDeleteSync(fence_);
    ui_.reset();
    if (uiRenderer_) SDL_DestroyRenderer(uiRenderer_);
    if (uiSurface_) SDL_FreeSurface(uiSurface_);
}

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
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the UI surface holds premultiplied colour
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(screenVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

void GlFrame::DrawUi(const Engine& engine, const PointerState& pointer, int width, int height) {
    if (!uiSurface_ || uiWidth_ != width || uiHeight_ != height) {
        ui_.reset();
        if (uiRenderer_) SDL_DestroyRenderer(uiRenderer_);
        if (uiSurface_) SDL_FreeSurface(uiSurface_);
        uiSurface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        uiRenderer_ = uiSurface_ ? SDL_CreateSoftwareRenderer(uiSurface_) : nullptr;
        if (!uiRenderer_) return;
        ui_ = std::make_unique<FrameRenderer>(uiRenderer_);
        ui_->SetWorldDrawn(false);
        uiWidth_ = width;
        uiHeight_ = height;
        uiTexture_ = gl::UploadRgba(nullptr, width, height);
    }
    // Blending onto clear pixels leaves premultiplied colour behind, which the composite expects.
    SDL_FillRect(uiSurface_, nullptr, 0);
    ui_->Draw(engine, pointer);
    placed_ = ui_->placed();
    overlays_ = ui_->overlays();
    glBindTexture(GL_TEXTURE_2D, uiTexture_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, uiSurface_->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, uiSurface_->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    Composite(uiTexture_.id(), true, true);
}

void GlFrame::Render(Engine& engine, const PointerState& pointer) {
    // One frame in flight: the last frame must be done before this one is queued behind it.
    if (fence_) {
        glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
        glDeleteSync(fence_);
        fence_ = nullptr;
    }
    int width = 0, height = 0;
    context_->DrawableSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    quality_ = FrameQuality(engine.device, context_->software());
    const float scale = std::clamp(quality_.renderScale, 0.25f, 1.0f);
    std::string why;
    if (scale < 0.99f && scaled_.Resize(std::max(1, static_cast<int>(std::lround(width * scale))),
                                        std::max(1, static_cast<int>(std::lround(height * scale))), why)) {
        scaled_.Bind();
        world_.Render(engine, quality_, scaled_.width(), scaled_.height());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        Composite(scaled_.color(), false, false);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        world_.Render(engine, quality_, width, height);
    }
    const auto uiStart = std::chrono::steady_clock::now();
    DrawUi(engine, pointer, width, height);
    if (world_.timed()) {
        glFinish();
        world_.stats().times.ui =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
    }
}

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

void GlFrame::Present() {
    context_->Swap();
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace fw
