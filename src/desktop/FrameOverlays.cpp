// The frame renderer's drawing of the window's own layers (OverlayFrame): the banner and the cards.
#include <algorithm>
#include <cmath>

#include "desktop/FramePaint.h"
#include "desktop/FrameRenderer.h"

namespace fw {
namespace {

using namespace paint;

constexpr Color kAdShade{0.07f, 0.08f, 0.10f, 1};
constexpr Color kAdPanel{0.15f, 0.30f, 0.36f, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.20f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr Color kDialog{0.98f, 0.98f, 0.97f, 1};
constexpr Color kLink{0.16f, 0.38f, 0.78f, 1};
constexpr Color kStarLit{1.0f, 0.76f, 0.12f, 1};
constexpr Color kStarDim{0.80f, 0.80f, 0.83f, 1};

}  // namespace

void FrameRenderer::DrawBanner() {
    if (!overlays_.banner) return;
    const ScreenRect& r = *overlays_.banner;
    // Sizes below are in reference pixels and s turns them into drawn ones: a banner twice
    // kBannerHeight tall gives s = 2 and a badge of 60 by 36.
    const float s = r.h / kBannerHeight;
    // The band goes down first, at 35% opacity, so the banner drawn next stays opaque over it.
    Fill(overlays_.bannerBand, {0.05f, 0.06f, 0.08f, 0.35f});
    Fill(r, {0.95f, 0.93f, 0.86f, 1});
    Frame(r, {0.45f, 0.45f, 0.45f, 1});
    const ScreenRect badge{r.x + 6 * s, r.y + 6 * s, 30 * s, 18 * s};
    Fill(badge, kBadge);
    const int px = static_cast<int>(std::lround(13 * s));
    text_.Draw("Ad", badge, px, kInk);
    text_.Draw("Simulated banner ad", {r.x + 40 * s, r.y, r.w - 46 * s, r.h},
               static_cast<int>(std::lround(17 * s)), {0.25f, 0.25f, 0.28f, 1});
}

void FrameRenderer::DrawCard(const OverlayCard& card, const PointerState& pointer) {
    const float s = card.scale;
    auto px = [s](float reference) { return static_cast<int>(std::lround(reference * s)); };
    const ScreenRect& p = card.panel;
    const bool ad = card.kind == OverlayCard::Kind::Ad;
    Fill(card.shade, ad ? kAdShade : Color{0, 0, 0, 0.5f});
    Fill(p, ad ? kAdPanel : kDialog);
    Frame(p, ad ? Color{0.55f, 0.70f, 0.75f, 1} : Color{0.55f, 0.55f, 0.58f, 1});
    const Color ink = ad ? Color{1, 1, 1, 1} : kInk;
    if (!card.badge.empty()) {
        const ScreenRect badge{p.x + 14 * s, p.y + 14 * s, 48 * s, 28 * s};
        Fill(badge, kBadge);
        text_.Draw(card.badge, badge, px(18), kInk);
    }
    // The subtitle hangs 54 reference pixels below the title's top, so it starts at 164 on an ad
    // and at 76 on a dialog.
    const float titleTop = ad ? 110 : 22;
    text_.Draw(card.title, {p.x, p.y + titleTop * s, p.w, 50 * s}, px(ad ? 44 : 30), ink);
    text_.Draw(card.subtitle, {p.x, p.y + (titleTop + 54) * s, p.w, 30 * s}, px(22),
               ad ? Color{0.85f, 0.92f, 0.94f, 1} : Color{0.35f, 0.35f, 0.38f, 1});
    // A negative progress means no bar; zero still draws the empty track.
    if (card.progress >= 0) {
        const ScreenRect track{p.x + 24 * s, p.y + p.h - 34 * s, p.w - 48 * s, 10 * s};
        Fill(track, kTrack);
        Fill({track.x, track.y, track.w * Clamp01(card.progress), track.h}, kFill);
    }
    // The note sits below the panel, on the dark shade, so it is light on both kinds of card.
    if (!card.note.empty())
        text_.Draw(card.note, {p.x, p.y + p.h + 16 * s, p.w, 34 * s}, px(24), {0.85f, 0.85f, 0.88f, 1});
    for (const OverlayButton& b : card.buttons) DrawCardButton(card, b, pointer);
}

void FrameRenderer::DrawCardButton(const OverlayCard& card, const OverlayButton& b,
                                   const PointerState& pointer) {
    const float s = card.scale;
    // A button that is not live never reacts to the pointer, even when its id matches.
    const bool hot = b.live && pointer.overlayHovered == b.id;
    const bool down = b.live && pointer.overlayPressed == b.id;
    const int px = static_cast<int>(std::lround(kCaptionPixels * s));
    switch (b.look) {
        case OverlayButton::Look::Solid: {
            Color body = b.live ? kButton : kButtonDead;
            // Pressed wins over hovered: a quarter darker while held, a quarter brighter under the
            // pointer.
            Fill(b.rect, down ? Times(body, 0.75f) : hot ? Times(body, 1.25f) : body);
            Frame(b.rect, b.live ? kButtonEdge : Times(kButtonEdge, 0.6f));
            DrawLabel(b.caption, b.rect, px, b.live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
            return;
        }
        case OverlayButton::Look::Link: {
            const bool ad = card.kind == OverlayCard::Kind::Ad;
            // A link has no body of its own; a faint wash shows it is hovered or held, white on
            // the dark ad and black on the light dialog.
            if (hot || down)
                Fill(b.rect,
                     ad ? Color{1, 1, 1, down ? 0.22f : 0.12f} : Color{0, 0, 0, down ? 0.12f : 0.06f});
            text_.Draw(b.caption, b.rect, px, ad ? Color{0.78f, 0.80f, 0.84f, 1} : kLink);
            return;
        }
        case OverlayButton::Look::Star: {
            // The stars up to the one under the pointer light up, as the rating it would give.
            int lit = 0;
            // Takes the higher of the pressed and hovered stars: with star 2 pressed and star 4
            // hovered four light up, with star 1 hovered two stay lit. An id that matches no
            // button adds nothing.
            for (const std::string* id : {&pointer.overlayPressed, &pointer.overlayHovered})
                if (const OverlayButton* at = FindOverlayButton(card, *id); at && at->star > lit)
                    lit = at->star;
            DrawStar(b.rect, b.star <= lit ? kStarLit : kStarDim, {0.45f, 0.40f, 0.30f, 1});
            return;
        }
    }
}

// Places ten rim points that alternate between an outer and an inner radius, fills them as a fan
// of triangles around the centre, then strokes the rim. The fan works although the star is not
// convex, because straight lines from the centre reach every rim point inside the shape.
void FrameRenderer::DrawStar(const ScreenRect& r, Color fill, Color edge) {
    constexpr int kPoints = 10;
    const Vec2 c = r.Centre();
    // The shorter side sets the size, so the star is not stretched: a 100 by 60 rect gives outer
    // 28.8 and inner about 13.
    const float outer = std::min(r.w, r.h) * 0.48f, inner = outer * 0.45f;
    Vec2 rim[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        // Steps of 36 degrees from -90, which is straight up since y grows downward, so point 0 is
        // an outer tip.
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / (kPoints / 2);
        const float rad = i % 2 ? inner : outer;
        rim[i] = {c.x + rad * std::cos(a), c.y + rad * std::sin(a)};
    }
    const SDL_Color f = ToSdl(fill);
    SDL_Vertex v[kPoints * 3];
    for (int i = 0; i < kPoints; ++i) {
        const Vec2 a = rim[i], b = rim[(i + 1) % kPoints];
        v[i * 3] = {{c.x, c.y}, f, {0, 0}};
        v[i * 3 + 1] = {{a.x, a.y}, f, {0, 0}};
        v[i * 3 + 2] = {{b.x, b.y}, f, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kPoints * 3, nullptr, 0);
    const SDL_Color e = ToSdl(edge);
    SDL_SetRenderDrawColor(renderer_, e.r, e.g, e.b, e.a);
    for (int i = 0; i < kPoints; ++i) {
        const Vec2 a = rim[i], b = rim[(i + 1) % kPoints];
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
    }
}

}  // namespace fw
