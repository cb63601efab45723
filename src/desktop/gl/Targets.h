// Textures and framebuffers: an RGBA picture uploaded once, a colour + depth target the world draws into
// at the render scale, and a depth-only target for the shadow map (sampled with hardware comparison).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/gl/Gl.h"
#include "desktop/gl/GlObjects.h"

namespace fw::gl {

// An RGBA8 texture from `pixels` (rows top first, `width * 4` bytes each), linear filtered, clamped.
TextureName UploadRgba(const std::uint8_t* pixels, int width, int height, bool mipmaps = false);

// A framebuffer with a colour texture and a depth renderbuffer; remade when the size changes.
class ColorTarget {
public:
    // False (with the framebuffer status in `why`) when the driver refused the combination.
    bool Resize(int width, int height, std::string& why);
    void Bind() const;
    // Gives the memory back while the frame draws without it.
    void Release();
    GLuint color() const { return color_.id(); }
    GLuint framebuffer() const { return fbo_.id(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    FramebufferName fbo_;
    TextureName color_;
    Renderbuffer depth_;
    int width_ = 0, height_ = 0;
};

// A square depth texture for a shadow map, compared on sampling (sampler2DShadow), clamped so that
// what lies outside it reads lit.
class DepthTarget {
public:
    bool Resize(int size, std::string& why);
    void Bind() const;
    GLuint depth() const { return depth_.id(); }
    GLuint framebuffer() const { return fbo_.id(); }
    int size() const { return size_; }

private:
    FramebufferName fbo_;
    TextureName depth_;
    int size_ = 0;
};

// RGBA8 pixels of the bound read framebuffer's rectangle, rows top first (GL counts rows from the bottom).
std::vector<std::uint8_t> ReadRgba(int x, int y, int width, int height);

// The bound framebuffer's state as text ("complete" when usable).
std::string FramebufferStatus();

}  // namespace fw::gl
