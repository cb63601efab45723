// What the UI draws in one frame, as a GPU would take it: indexed triangles in window pixels (origin
// at the top left, y down) with a texture and a straight-alpha colour per vertex, cut into batches that
// share a texture (or none: solid shapes) and a clip rectangle, in drawing order (later on top).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/UiLayout.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace fw::ui {

struct TextBlock;

struct UiVertex {
    float x, y;
    float u, v;            // 0..1 across the texture
    std::uint8_t rgba[4];  // straight alpha
};

// A batch's texture: none (solid shapes, which a software rasteriser fills far faster untextured), a
// glyph atlas page, or a decoded picture.
struct UiTexture {
    static constexpr int kNone = -1;
    int atlasPage = kNone;                 // when `image` is null
    std::shared_ptr<const Texture> image;  // held until the frame is drawn
    bool operator==(const UiTexture& o) const {
        return image == o.image && (image || atlasPage == o.atlasPage);
    }
};

struct UiBatch {
    UiTexture texture;
    std::optional<ScreenRect> clip;  // window pixels; none: the whole window
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool opaque = true;  // solid and fully opaque throughout: drawn without blending, which is cheaper
};

class UiDrawList {
public:
    // Starts a frame for a `width` x `height` window.
    void Clear(float width = 0, float height = 0);

    // Everything after this is cut to `r` (within any clip already pushed), until the matching PopClip.
    void PushClip(const ScreenRect& r);
    void PopClip();

    void Fill(const ScreenRect& r, Color c);
    // A one-pixel outline just inside `r`.
    void Frame(const ScreenRect& r, Color c);
    void Line(Vec2 a, Vec2 b, Color c, float width = 1);
    // Solid triangles, three points each.
    void Triangles(const Vec2* points, std::size_t count, Color c);
    // `source` in texels of `texture`, stretched over `r`.
    void Picture(const ScreenRect& r, const std::shared_ptr<const Texture>& texture, const ScreenRect& source,
                 Color tint);
    // Glyphs of `text` with its block's top left at `origin`; `pageSize` is the atlas page's side.
    void Text(const TextBlock& text, Vec2 origin, int pageSize, Color c);

    // Vector shapes (UiShapes.cpp), their edges feathered a pixel outwards to transparent so that they
    // stay smooth at every window size without multisampling.
    // A polygon star-shaped about its first point's centroid (every convex one), `top` at `r`'s top
    // fading to `bottom` at its bottom (a flat colour when both are equal).
    void Polygon(const Vec2* outline, std::size_t count, Color top, Color bottom, float topY, float bottomY);
    void Polygon(const Vec2* outline, std::size_t count, Color c);
    // `r` with corners of `radius`, shaded from `top` to `bottom`.
    void RoundedRect(const ScreenRect& r, float radius, Color top, Color bottom);
    // A rounded rectangle's outline `width` pixels wide, just inside `r`.
    void RoundedFrame(const ScreenRect& r, float radius, float width, Color c);
    // A soft shadow of a rounded rectangle: `c` under it, fading out over `blur` pixels round it.
    void SoftShadow(const ScreenRect& r, float radius, float blur, Color c);
    void Disc(Vec2 centre, float radius, Color c);
    void Ellipse(Vec2 centre, Vec2 radii, Color c, float turnDeg = 0);
    // A thick polyline with round joins and ends.
    void Stroke(const Vec2* points, std::size_t count, float width, Color c);
    // An arc `width` thick of `radius` from `fromDeg` to `toDeg`, clockwise from the top.
    void Arc(Vec2 centre, float radius, float width, float fromDeg, float toDeg, Color c);

    // Scales the vertices from `firstVertex` on about `centre` and multiplies their alpha by `alpha`
    // (a panel opening); the batches they fall in blend from then on.
    void Animate(std::size_t firstVertex, std::size_t firstIndex, Vec2 centre, float scale, float alpha);

    // What was drawn from (firstVertex, firstIndex) on, kept to be drawn again on a later frame (a
    // panel closing after its widgets are gone).
    struct Run {
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;  // into `vertices`
        std::vector<UiBatch> batches;        // into `indices`
    };
    Run Copy(std::size_t firstVertex, std::size_t firstIndex) const;
    // Draws `run` on top of what is drawn so far; returns where it starts, as Animate takes it.
    std::pair<std::size_t, std::size_t> Append(const Run& run);

    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // Batches [0, worldBatches()) hold the world canvases (health bars over animals), drawn under the rest.
    std::size_t worldBatches() const { return worldBatches_; }
    void EndWorld() { worldBatches_ = batches_.size(), open_ = false; }
    // Where the last opaque, unclipped fill of the whole window starts in indices(): nothing before it
    // shows, the world under the UI included (a menu's backdrop). 0 when there is none.
    std::uint32_t coverIndex() const { return cover_; }
    bool coversWindow() const { return covered_; }

private:
    // Starts or continues the batch for `t` under the current clip, and returns the first new vertex.
    std::uint32_t Begin(const UiTexture& t);
    void Quad(const ScreenRect& r, float u0, float v0, float u1, float v1, Color c);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<ScreenRect> clips_;
    std::size_t worldBatches_ = 0;
    float width_ = 0, height_ = 0;
    std::uint32_t cover_ = 0;
    bool covered_ = false;
    bool open_ = false;  // the last batch may take more
};

}  // namespace fw::ui
