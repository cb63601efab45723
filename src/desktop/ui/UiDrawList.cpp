/*
 * Collects the UI's shapes, pictures and glyphs as triangles in one vertex list and one index
 * list, divided into batches of one texture and one clip. Drawing goes through Begin, which
 * continues the last batch or opens another, and then adds geometry and raises that batch's index
 * count. The list also notes where the latest opaque fill of the whole screen starts. Copy and
 * Append lift a stretch out and add it again, and Animate scales and fades everything from a given
 * point on.
 */
#include "desktop/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "desktop/ui/GlyphAtlas.h"

namespace fw::ui {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

UiVertex Vertex(Vec2 p, float u, float v, Color c) {
    return {p.x, p.y, u, v, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

// Rectangles that do not meet give a size of 0, not a negative one: 0 to 10 against 20 to 30
// starts at 20 with width 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(const std::optional<ScreenRect>& a, const std::optional<ScreenRect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

}  // namespace

void UiDrawList::Clear(float width, float height) {
    width_ = width;
    height_ = height;
    cover_ = 0;
    covered_ = false;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    worldBatches_ = 0;
    open_ = false;
}

// Each clip is cut down by the one around it, so the top of the stack already stands for the whole
// nesting.
void UiDrawList::PushClip(const ScreenRect& r) {
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    open_ = false;
}

void UiDrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    open_ = false;
}

// Returns the index the next vertex will get. A batch starts out opaque only without a texture,
// and shapes added with an alpha below 1 then clear the flag.
std::uint32_t UiDrawList::Begin(const UiTexture& t) {
    std::optional<ScreenRect> clip;
    if (!clips_.empty()) clip = clips_.back();
    if (!open_ || batches_.empty() || !(batches_.back().texture == t) ||
        !SameClip(batches_.back().clip, clip))
        batches_.push_back({t, clip, static_cast<std::uint32_t>(indices_.size()), 0, t == UiTexture{}});
    open_ = true;
    return static_cast<std::uint32_t>(vertices_.size());
}

// Needs a Begin before it, since it adds to the last batch.
void UiDrawList::Quad(const ScreenRect& r, float u0, float v0, float u1, float v1, Color c) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(Vertex({r.x, r.y}, u0, v0, c));
    vertices_.push_back(Vertex({r.x + r.w, r.y}, u1, v0, c));
    vertices_.push_back(Vertex({r.x + r.w, r.y + r.h}, u1, v1, c));
    vertices_.push_back(Vertex({r.x, r.y + r.h}, u0, v1, c));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
    batches_.back().opaque &= c.a >= 1;
}

void UiDrawList::Fill(const ScreenRect& r, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    Begin({});
    // cover_ is the index where this fill begins, so it is taken before Quad adds any. A fill
    // drawn first has 0 there, which is why covered_ exists. Under a clip the fill might not reach
    // the edges, so it does not count.
    if (c.a >= 1 && clips_.empty() && r.x <= 0 && r.y <= 0 && r.x + r.w >= width_ && r.y + r.h >= height_ &&
        width_ > 0 && height_ > 0) {
        cover_ = static_cast<std::uint32_t>(indices_.size());
        covered_ = true;
    }
    Quad(r, 0, 0, 0, 0, c);
}

void UiDrawList::Frame(const ScreenRect& r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    // Thin rectangles get thinner edges so that opposite ones do not overlap. The sides leave out
    // the corners, where a translucent colour would blend twice: a 10 by 10 frame has rows of 10
    // by 1 and sides of 1 by 8.
    const float t = std::min({1.0f, r.w * 0.5f, r.h * 0.5f});
    Fill({r.x, r.y, r.w, t}, c);
    Fill({r.x, r.y + r.h - t, r.w, t}, c);
    Fill({r.x, r.y + t, t, r.h - 2 * t}, c);
    Fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiDrawList::Line(Vec2 a, Vec2 b, Color c, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0 || c.a <= 0) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2 it is (0,
    // 1).
    const Vec2 n{-dy / len * width * 0.5f, dx / len * width * 0.5f};
    const Vec2 quad[6] = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                          {a.x + n.x, a.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    Triangles(quad, 6, c);
}

void UiDrawList::Triangles(const Vec2* points, std::size_t count, Color c) {
    count -= count % 3;
    if (count == 0 || c.a <= 0) return;
    const std::uint32_t base = Begin({});
    for (std::size_t i = 0; i < count; ++i) {
        vertices_.push_back(Vertex(points[i], 0, 0, c));
        indices_.push_back(base + static_cast<std::uint32_t>(i));
    }
    batches_.back().indexCount += static_cast<std::uint32_t>(count);
    batches_.back().opaque &= c.a >= 1;
}

void UiDrawList::Picture(const ScreenRect& r, const std::shared_ptr<const Texture>& texture,
                         const ScreenRect& source, Color tint) {
    if (!texture || texture->width <= 0 || texture->height <= 0 || tint.a <= 0 || r.w <= 0 || r.h <= 0)
        return;
    UiTexture t;
    t.image = texture;
    Begin(t);
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // The source is in texels: 32 from 16 on, in a texture 64 wide, gives u from 0.25 to 0.75.
    Quad(r, source.x / tw, source.y / th, (source.x + source.w) / tw, (source.y + source.h) / th, tint);
}

void UiDrawList::Animate(std::size_t firstVertex, std::size_t firstIndex, Vec2 centre, float scale,
                         float alpha) {
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        v.x = centre.x + (v.x - centre.x) * scale;
        v.y = centre.y + (v.y - centre.y) * scale;
        v.rgba[3] = static_cast<std::uint8_t>(std::lround(static_cast<float>(v.rgba[3]) * Clamp01(alpha)));
    }
    if (alpha >= 1 && scale >= 1) return;
    // A batch that began before firstIndex but runs past it loses the flag as a whole.
    for (UiBatch& b : batches_)
        if (b.firstIndex + b.indexCount > firstIndex) b.opaque = false;
    if (cover_ >= firstIndex) cover_ = 0, covered_ = false;  // a fading cover hides nothing yet
}

// Indices and batch ranges become relative to the cut, so Append can place them anywhere. Indices
// from firstIndex on must not refer to vertices before firstVertex, or the subtraction wraps. A
// batch of 12 indices from 0, cut at 6, becomes 6 indices from 0.
UiDrawList::Run UiDrawList::Copy(std::size_t firstVertex, std::size_t firstIndex) const {
    Run run;
    run.vertices.assign(
        vertices_.begin() + static_cast<std::ptrdiff_t>(std::min(firstVertex, vertices_.size())),
        vertices_.end());
    for (std::size_t i = firstIndex; i < indices_.size(); ++i)
        run.indices.push_back(indices_[i] - static_cast<std::uint32_t>(firstVertex));
    const auto first = static_cast<std::uint32_t>(firstIndex);
    for (const UiBatch& b : batches_) {
        const std::uint32_t from = std::max(b.firstIndex, first), to = b.firstIndex + b.indexCount;
        if (to <= from) continue;
        UiBatch copy = b;
        copy.firstIndex = from - first, copy.indexCount = to - from;
        run.batches.push_back(copy);
    }
    return run;
}

// Returns where the run landed, as the two starts Animate takes. The batches keep the clips they
// were recorded with; the current clip stack is not applied.
std::pair<std::size_t, std::size_t> UiDrawList::Append(const Run& run) {
    const std::pair<std::size_t, std::size_t> at{vertices_.size(), indices_.size()};
    const auto base = static_cast<std::uint32_t>(at.first), first = static_cast<std::uint32_t>(at.second);
    vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
    for (std::uint32_t i : run.indices) indices_.push_back(base + i);
    for (UiBatch b : run.batches) {
        b.firstIndex += first;
        batches_.push_back(std::move(b));
    }
    open_ = false;
    return at;
}

void UiDrawList::Text(const TextBlock& text, Vec2 origin, int pageSize, Color c) {
    if (c.a <= 0) return;
    const float side = static_cast<float>(pageSize);
    // Neighbouring glyphs on one page share a batch; a change of page opens another.
    for (const PlacedGlyph& g : text.glyphs) {
        UiTexture t;
        t.atlasPage = g.page;
        Begin(t);
        const float u = static_cast<float>(g.u) / side, v = static_cast<float>(g.v) / side;
        // Whole pixels keep the glyphs as sharp as they were rendered.
        Quad({std::round(origin.x + g.x), std::round(origin.y + g.y), g.w, g.h}, u, v, u + g.w / side,
             v + g.h / side, c);
    }
}

}  // namespace fw::ui
