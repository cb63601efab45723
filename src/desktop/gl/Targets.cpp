/*
 * Creates the textures and framebuffers that the renderer draws into, and reads pixels back. Each
 * Resize returns early when the size is unchanged; otherwise it makes new GL objects, attaches
 * them and ends in Complete, which leaves framebuffer 0 bound. Callers must therefore call Bind
 * before they draw into a target. The helpers work on whatever texture or framebuffer is bound at
 * the time, so the bind calls must come first.
 */
#include "desktop/gl/Targets.h"

#include <algorithm>

namespace fw::gl {
namespace {

// Acts on the bound 2D texture. Magnification has no mipmap modes in GL, so the trilinear filter
// falls back to plain linear there.
void Clamped(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    filter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool Complete(std::string& why) {
    // The status must be read before framebuffer 0 is bound, because the query asks about the
    // bound one.
    std::string status = FramebufferStatus();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == "complete") return true;
    why = "framebuffer " + status;
    return false;
}

}  // namespace

TextureName UploadRgba(const std::uint8_t* pixels, int width, int height, bool mipmaps) {
    TextureName t = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t.id());
    // Rows are packed without padding. This is context state, so it stays at 1 for later uploads
    // too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    Clamped(mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

bool ColorTarget::Resize(int width, int height, std::string& why) {
    if (width == width_ && height == height_ && fbo_) return true;
    width_ = width;
    height_ = height;
    // Assigning over the old wrapper deletes the previous texture, so a resize does not pile up
    // GPU memory.
    color_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Clamped(GL_LINEAR);
    depth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    fbo_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    return Complete(why);
}

void ColorTarget::Release() {
    fbo_.Reset();
    color_.Reset();
    depth_.Reset();
    // With the size back at zero and no framebuffer, the next Resize builds everything again.
    width_ = height_ = 0;
}

void ColorTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.id());
    // The viewport is not part of a framebuffer, so whoever binds another target next has to set
    // its own.
    glViewport(0, 0, width_, height_);
}

bool DepthTarget::Resize(int size, std::string& why) {
    if (size == size_ && fbo_) return true;
    size_ = size;
    depth_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, depth_.id());
    // 16 bits: millimetres over the shadowed depth, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // With comparison on, linear filtering blends the results of neighbouring comparisons, which
    // softens shadow edges.
    Clamped(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes, and so reads lit, when its reference depth is at most the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    fbo_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    // There is no colour attachment, so colour drawing and reading are switched off for this
    // framebuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return Complete(why);
}

void DepthTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.id());
    glViewport(0, 0, size_, size_);
}

std::vector<std::uint8_t> ReadRgba(int x, int y, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Rows are swapped in pairs from both ends: with height 5, rows 0 and 4, then 1 and 3, while
    // row 2 stays.
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels.data() + row * static_cast<std::size_t>(top);
        std::uint8_t* b = pixels.data() + row * static_cast<std::size_t>(bottom);
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return pixels;
}

// Complete compares the result with the word "complete", so that text must not change.
std::string FramebufferStatus() {
    switch (glCheckFramebufferStatus(GL_FRAMEBUFFER)) {
        case GL_FRAMEBUFFER_COMPLETE:
            return "complete";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            return "incomplete attachment";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "missing attachment";
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
            return "incomplete dimensions";
        case GL_FRAMEBUFFER_UNSUPPORTED:
            return "unsupported";
        default:
            return "incomplete";
    }
}

}  // namespace fw::gl
