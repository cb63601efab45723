/*
 * Turns a UI frame into GL draws. Prepare has the painter fill the draw list, then
 * DrawWorldCanvases and DrawScreen play back its batches, split at worldBatches(); whichever draws
 * first uploads the vertices and indices for both, so Prepare must come before either. Textures
 * are made on demand as batches need them: glyph pages follow the atlas by version number, and
 * pictures are cached by address beside a weak reference to their owner. Until Init has succeeded,
 * the draw calls return without touching GL.
 */
#include "desktop/ui/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/gl/Targets.h"
#include "engine/Log.h"

namespace fw::ui {
namespace {

// Window pixels (y down) to clip space; the colour is premultiplied here, so the atlas (coverage, read
// into every channel) and pictures (premultiplied on upload) blend the same way.
constexpr const char* kVertex = R"(
uniform vec2 scale;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texel;
    tint = vec4(color.rgb * color.a, color.a);
    gl_Position = vec4(position * scale + vec2(-1.0, 1.0), 0.0, 1.0);
})";

// Texel and tint are both premultiplied, so their product is too: a tint of alpha 0.5 halves the
// texel's colour and its alpha alike.
constexpr const char* kTextured = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 tint;
out vec4 outColor;
void main() { outColor = texture(picture, uv) * tint; })";

// The atlas holds coverage in its one channel; GL ES has texture swizzles for spreading it, WebGL 2 does
// not, so the shader reads it into every channel instead.
constexpr const char* kCoverage = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 tint;
out vec4 outColor;
void main() { outColor = texture(picture, uv).r * tint; })";

constexpr const char* kSolid = R"(
in vec2 uv;
in vec4 tint;
out vec4 outColor;
void main() { outColor = tint; })";

// Needs at least width * height * 4 bytes in `rgba`. Adding 127 before the division rounds to the
// nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100, and alpha 255 leaves a
// channel unchanged.
std::vector<std::uint8_t> Premultiplied(const Texture& t) {
    std::vector<std::uint8_t> out(t.rgba.begin(),
                                  t.rgba.begin() + static_cast<std::ptrdiff_t>(t.width) * t.height * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            out[i + k] = static_cast<std::uint8_t>((out[i + k] * a + 127) / 255);
    }
    return out;
}

}  // namespace

UiPass::UiPass() = default;
UiPass::~UiPass() = default;

bool UiPass::Init() {
    std::string why;
    textured_.program = gl::Program::Build(kVertex, kTextured, why);
    // Each program is tried only if the one before it was built, so checking the last one covers
    // all three and `why` keeps the reason of the build that failed.
    if (textured_.program) coverage_.program = gl::Program::Build(kVertex, kCoverage, why);
    if (coverage_.program) solid_.program = gl::Program::Build(kVertex, kSolid, why);
    if (!solid_.program) {
        // ready() looks at the textured program alone, so a partial failure must clear it, or
        // drawing would go on without the others.
        textured_.program = {};
        coverage_.program = {};
        Log::Error("ui pass: " + why);
        return false;
    }
    textured_.program.BindSampler("picture", 0);
    coverage_.program.BindSampler("picture", 0);
    for (Shading* s : {&textured_, &coverage_, &solid_}) s->scaleAt = s->program.Uniform("scale");
    vao_ = gl::MakeVertexArray();
    vertices_ = gl::MakeBuffer();
    indices_ = gl::MakeBuffer();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // The vertex array remembers this binding, which lets DrawBatches refill the index buffer
    // without binding it again. The attribute pointers below likewise capture the vertex buffer
    // bound above.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    constexpr GLsizei kStride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiFrame& frame, int widthPx, int heightPx) {
    Prepare(frame);
    DrawWorldCanvases(widthPx, heightPx);
    DrawScreen(widthPx, heightPx);
}

void UiPass::Prepare(const UiFrame& frame) {
    painter_.Paint(frame, list_);
    // Both sizes are divided by when drawing, so an empty frame counts as one pixel.
    frameW_ = std::max(frame.width, 1.0f);
    frameH_ = std::max(frame.height, 1.0f);
    uploaded_ = false;
    // Pages the atlas dropped and pictures no one holds any more go with their textures.
    if (pages_.size() > atlas_.pages().size()) pages_.resize(atlas_.pages().size());
    std::erase_if(images_, [](const auto& entry) { return entry.second.source.expired(); });
}

void UiPass::DrawWorldCanvases(int widthPx, int heightPx) {
    // The count restarts here and DrawScreen adds to it, so the world canvases must be drawn first
    // for drawCalls() to cover one whole frame.
    drawCalls_ = 0;
    DrawBatches(0, list_.worldBatches(), widthPx, heightPx);
}

void UiPass::DrawScreen(int widthPx, int heightPx) {
    DrawBatches(list_.worldBatches(), list_.batches().size(), widthPx, heightPx);
}

void UiPass::DrawBatches(std::size_t first, std::size_t end, int widthPx, int heightPx) {
    if (!ready() || first >= end || widthPx <= 0 || heightPx <= 0) return;
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool blending = false;
    for (Shading* s : {&textured_, &coverage_, &solid_}) {
        s->program.Use();
        // The negative y scale turns y-down pixels into GL's y-up clip space. In a 1280x720 frame,
        // x 640 gives 640 * 2 / 1280 - 1 = 0, the middle, and y 0 gives 1, the top.
        glUniform2f(s->scaleAt, 2.0f / frameW_, -2.0f / frameH_);
    }
    // Must name the last program of the loop above, since that is the one now in use; otherwise
    // the first switch could be missed.
    const Shading* using_ = &solid_;
    glBindVertexArray(vao_.id());
    if (!uploaded_) {  // orphaned each frame, so the driver never waits on the last frame's draws
        const auto& v = list_.vertices();
        const auto& i = list_.indices();
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(std::uint32_t)),
                     i.data(), GL_STREAM_DRAW);
        uploaded_ = true;
    }
    glActiveTexture(GL_TEXTURE0);
    const float sx = static_cast<float>(widthPx) / frameW_, sy = static_cast<float>(heightPx) / frameH_;
    for (std::size_t n = first; n < end; ++n) {
        const UiBatch& b = list_.batches()[n];
        // What an opaque fill of the whole window covers is not drawn.
        const std::uint32_t from = std::max(b.firstIndex, list_.coverIndex());
        // A batch of 60 indices from 30, with the cover at 48, draws 42 indices from 48. One that
        // ends before the cover gives 0 instead of wrapping round below zero.
        const std::uint32_t count =
            b.firstIndex + b.indexCount > from ? b.firstIndex + b.indexCount - from : 0;
        if (count == 0) continue;
        const bool solid = !b.texture.image && b.texture.atlasPage == UiTexture::kNone;
        const GLuint texture = solid ? 0 : TextureOf(b.texture);
        // A texture of 0 means the atlas has no such page; the batch is dropped.
        if (!solid && !texture) continue;
        if (b.clip) {
            // GL counts scissor rows from the bottom.
            const int x0 = static_cast<int>(std::floor(b.clip->x * sx));
            const int x1 = static_cast<int>(std::ceil((b.clip->x + b.clip->w) * sx));
            const int y0 = static_cast<int>(std::floor(b.clip->y * sy));
            const int y1 = static_cast<int>(std::ceil((b.clip->y + b.clip->h) * sy));
            // Rounding outwards can make a pixel out of nothing: x 10.5 with width 0 spans 10 to
            // 11. The clip's own size is therefore tested as well.
            if (x1 <= x0 || y1 <= y0 || b.clip->w <= 0 || b.clip->h <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // On a drawable 720 high, a clip from y 100 to 150 starts at row 570 and is 50 rows
            // tall.
            glScissor(x0, heightPx - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const Shading* want = solid ? &solid_ : b.texture.image ? &textured_ : &coverage_;
        if (want != using_) want->program.Use();
        using_ = want;
        if (!solid) glBindTexture(GL_TEXTURE_2D, texture);
        // The two flags are opposites when the GL state already suits the batch; equal means it
        // has to be switched.
        if (blending == b.opaque) {
            blending = !b.opaque;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        // GL takes a byte offset into the index buffer here: index 48 lies at byte 192.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(from) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

GLuint UiPass::TextureOf(const UiTexture& t) {
    if (!t.image) return AtlasPage(t.atlasPage);
    auto it = images_.find(t.image.get());
    // An address alone is not enough, as a new picture may be allocated where a dead one was. The
    // weak reference must still lead to this very picture; otherwise it is uploaded again into the
    // same entry. A picture's pixels are taken as fixed once uploaded.
    if (it != images_.end() && it->second.source.lock() == t.image) return it->second.texture.id();
    const std::vector<std::uint8_t> pixels = Premultiplied(*t.image);
    Uploaded& u = images_[t.image.get()];
    u.source = t.image;
    u.texture = gl::UploadRgba(pixels.data(), t.image->width, t.image->height);
    return u.texture.id();
}

GLuint UiPass::AtlasPage(int page) {
    const auto& pages = atlas_.pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
    // Grown before `p` is taken below, because a resize can move the pages and leave the reference
    // dangling.
    if (pages_.size() < pages.size()) pages_.resize(pages.size());
    Page& p = pages_[static_cast<std::size_t>(page)];
    const GlyphAtlas::Page& src = pages[static_cast<std::size_t>(page)];
    constexpr int kSide = GlyphAtlas::kPageSize;
    if (!p.texture) {
        p.texture = gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D, p.texture.id());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, kSide, kSide);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A new page has version -1; while the versions match, the texture is used as it is.
    if (p.version != src.version) {
        glBindTexture(GL_TEXTURE_2D, p.texture.id());
        // Rows of one-byte texels are packed tightly. With GL's default alignment of 4, a glyph 13
        // wide would be read as 16 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (p.version < src.started) {
            // A new texture, or one the atlas started over: blank, so that filtering at a glyph's edge
            // reads the padding as empty. In bands, so the blank never takes a page's memory.
            constexpr int kBand = 64;
            const std::vector<std::uint8_t> blank(static_cast<std::size_t>(kSide) * kBand, 0);
            for (int y = 0; y < kSide; y += kBand)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSide, std::min(kBand, kSide - y), GL_RED,
                                GL_UNSIGNED_BYTE, blank.data());
        }
        for (const GlyphAtlas::Ink& ink : atlas_.TakeInk(page))
            glTexSubImage2D(GL_TEXTURE_2D, 0, ink.u, ink.v, ink.w, ink.h, GL_RED, GL_UNSIGNED_BYTE,
                            ink.coverage.data());
        p.version = src.version;
    }
    return p.texture.id();
}

}  // namespace fw::ui
