/*
 * Builds a frame back to front: sky, world triangles and lines, then the UI batches. Draw refills
 * world_, ui_ and drawList_ and the smaller methods read them, so each paint or layout step must
 * come before the drawing that uses it. Two texture caches last between frames: images keyed by
 * their source, and glyph atlas pages uploaded again when their version changes.
 */
#include "desktop/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/CameraView.h"
#include "desktop/FramePaint.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace fw {
namespace {

using namespace paint;

constexpr Color kSkyTop{0.42f, 0.62f, 0.84f, 1};
constexpr Color kSkyHorizon{0.78f, 0.86f, 0.92f, 1};
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Destroying an SDL renderer frees its textures too, so this must run while the renderer still
// exists.
FrameRenderer::~FrameRenderer() {
    for (auto& [key, u] : textures_) SDL_DestroyTexture(u.texture);
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

void FrameRenderer::Draw(const Engine& engine, const PointerState& pointer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawSky(fw, fh);
    const CameraView view = ViewOf(engine, fw, fh);
    painter_.Paint(engine, view, world_);
    DrawWorld();
    ui_.pointer = pointer;
    LayoutUiFrame(engine, view, fw, fh, ui_);
    uiPainter_.Paint(ui_, drawList_);
    DrawUi();
    // Runs after the UI is drawn, so the frame's own textures are still there when needed. Entries
    // hold their images weakly: the cache keeps none alive, and drops a texture once its image has
    // no owner left.
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void FrameRenderer::DrawSky(float w, float h) {
    SDL_Color top = ToSdl(kSkyTop), low = ToSdl(kSkyHorizon);
    SDL_Vertex v[4] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{w, h}, low, {0, 0}}, {{0, h}, low, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void FrameRenderer::DrawWorld() {
    vertices_.clear();
    vertices_.reserve(world_.triangles.size() * 3);
    for (const ScreenTriangle& t : world_.triangles) {
        SDL_Color c = ToSdl(t.color);
        for (Vec2 p : {t.a, t.b, t.c}) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    // The triangles go out in one call and in the painter's order, which decides what covers what,
    // as SDL's geometry has no depth test.
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    for (const ScreenLine& l : world_.lines) {
        SDL_Color c = ToSdl(l.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, l.a.x, l.a.y, l.b.x, l.b.y);
    }
}

void FrameRenderer::DrawUi() {
    const std::vector<ui::UiVertex>& v = drawList_.vertices();
    if (v.empty()) return;
    static_assert(sizeof(SDL_Color) == sizeof(ui::UiVertex::rgba));
    for (const ui::UiBatch& b : drawList_.batches()) {
        // A batch with neither image nor atlas page is plain colour and draws with a null texture.
        // For other batches null means the texture could not be had, and they are skipped.
        const bool solid = !b.texture.image && b.texture.atlasPage == ui::UiTexture::kNone;
        SDL_Texture* t = b.texture.image ? TextureOf(b.texture.image) : AtlasPage(b.texture.atlasPage);
        if ((!t && !solid) || b.indexCount == 0) continue;
        if (b.clip) {
            const SDL_Rect clip{
                static_cast<int>(std::floor(b.clip->x)), static_cast<int>(std::floor(b.clip->y)),
                static_cast<int>(std::ceil(b.clip->w)), static_cast<int>(std::ceil(b.clip->h))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        constexpr int kStride = sizeof(ui::UiVertex);
        // Indices address the whole vertex list, so each batch passes the full array and only its
        // index range changes. The final 4 is the size of one index in bytes.
        SDL_RenderGeometryRaw(renderer_, t, &v[0].x, kStride, reinterpret_cast<const SDL_Color*>(v[0].rgba),
                              kStride, solid ? nullptr : &v[0].u, kStride, static_cast<int>(v.size()),
                              drawList_.indices().data() + b.firstIndex, static_cast<int>(b.indexCount), 4);
        // The clip stays set in the renderer, so without this reset a following batch with no clip
        // would be cut by it.
        if (b.clip) SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

SDL_Texture* FrameRenderer::AtlasPage(int page) {
    const auto& pages = atlas_.pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    if (pages_.size() < pages.size()) pages_.resize(pages.size());
    Page& p = pages_[static_cast<std::size_t>(page)];
    const ui::GlyphAtlas::Page& src = pages[static_cast<std::size_t>(page)];
    constexpr int kSide = ui::GlyphAtlas::kPageSize;
    if (!p.texture) {
        p.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (!p.texture) return nullptr;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    if (p.version != src.version) {
        // Coverage becomes the alpha of white pixels, so the vertex colour tints the glyphs:
        // coverage 128 gives 255, 255, 255, 128.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4, 255);
        for (std::size_t i = 0; i < src.coverage.size(); ++i) rgba[i * 4 + 3] = src.coverage[i];
        SDL_UpdateTexture(p.texture, nullptr, rgba.data(), kSide * 4);
        p.version = src.version;
    }
    return p.texture;
}

SDL_Texture* FrameRenderer::TextureOf(const std::shared_ptr<const Texture>& texture) {
    // The upload reads width * height * 4 bytes, so an image with less data is refused: 64 by 64
    // needs 16384.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        return nullptr;
    auto it = textures_.find(texture.get());
    // The key is a raw address, which a new image may reuse once the old one is freed. The weak
    // pointer tells them apart: an expired one locks to null, which never equals the live image,
    // so the stale upload is replaced.
    if (it != textures_.end() && it->second.source.lock() == texture) return it->second.texture;
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->width, texture->height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[texture.get()] = {texture, t};
    return t;
}

}  // namespace fw
