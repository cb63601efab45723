// The painter's part for the window's own layers (OverlayFrame): the banner and the cards.
#include <algorithm>
#include <cmath>

#include "desktop/ui/UiKit.h"
#include "desktop/ui/UiPainter.h"
#include "desktop/ui/UiPalette.h"

namespace fw::ui {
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

// Sizes scale with the banner's height against kBannerHeight, so the badge and texts keep their
// proportions.
void UiPainter::Banner(const OverlayFrame& overlays) {
    if (!overlays.banner) return;
    const ScreenRect& r = *overlays.banner;
    const float s = r.h / kBannerHeight;
    // The band is translucent and goes first; the opaque banner covers its part of it.
    out_->Fill(overlays.bannerBand, {0.05f, 0.06f, 0.08f, 0.35f});
    out_->Fill(r, {0.95f, 0.93f, 0.86f, 1});
    out_->Frame(r, {0.45f, 0.45f, 0.45f, 1});
    const ScreenRect badge{r.x + 6 * s, r.y + 6 * s, 30 * s, 18 * s};
    out_->Fill(badge, kBadge);
    DrawText("Ad", badge, static_cast<int>(std::lround(13 * s)), kInk);
    // Starts 4 units right of the badge (6 + 30 + 4 = 40) and ends 6 short of the banner's right
    // edge, as 40 + (w - 46) = w - 6.
    DrawText("Simulated banner ad", {r.x + 40 * s, r.y, r.w - 46 * s, r.h},
             static_cast<int>(std::lround(17 * s)), {0.25f, 0.25f, 0.28f, 1});
}

// Draws from back to front: shade, panel, texts, then buttons, so a button is never hidden by the
// card's own parts.
void UiPainter::Card(const OverlayCard& card, const PointerState& pointer) {
    const float s = card.scale;
    auto px = [s](float reference) { return static_cast<int>(std::lround(reference * s)); };
    const ScreenRect& p = card.panel;
    const bool ad = card.kind == OverlayCard::Kind::Ad;
    // An ad's shade is opaque and hides the game; a dialog's half-black one lets it show through.
    out_->Fill(card.shade, ad ? kAdShade : Color{0, 0, 0, 0.5f});
    kit::Card(*out_, p, ad ? kAdPanel : kDialog, s);
    const Color ink = ad ? Color{1, 1, 1, 1} : kInk;
    if (!card.badge.empty()) {
        const ScreenRect badge{p.x + 14 * s, p.y + 14 * s, 48 * s, 28 * s};
        out_->Fill(badge, kBadge);
        DrawText(card.badge, badge, px(18), kInk);
    }
    // The title takes 50 units and the subtitle starts 54 below its top, leaving a gap of 4: on an
    // ad, 110 to 160 and then 164 to 194.
    const float titleTop = ad ? 110 : 22;
    DrawText(card.title, {p.x, p.y + titleTop * s, p.w, 50 * s}, px(ad ? 44 : 30), ink);
    DrawText(card.subtitle, {p.x, p.y + (titleTop + 54) * s, p.w, 30 * s}, px(22),
             ad ? Color{0.85f, 0.92f, 0.94f, 1} : Color{0.35f, 0.35f, 0.38f, 1});
    // A negative progress means no bar at all, while 0 draws an empty track. The track keeps 24
    // units from the sides and the bottom (34 - 10).
    if (card.progress >= 0) {
        const ScreenRect track{p.x + 24 * s, p.y + p.h - 34 * s, p.w - 48 * s, 10 * s};
        out_->Fill(track, kTrack);
        out_->Fill({track.x, track.y, track.w * Clamp01(card.progress), track.h}, kFill);
    }
    // The note lies under the panel, on the shade, hence its light colour on either kind of card.
    if (!card.note.empty())
        DrawText(card.note, {p.x, p.y + p.h + 16 * s, p.w, 34 * s}, px(24), {0.85f, 0.85f, 0.88f, 1});
    for (const OverlayButton& b : card.buttons) CardButton(card, b, pointer);
}

// Overlay buttons are matched by id, not by pointer as widgets are, and a disabled one shows
// neither hover nor press.
void UiPainter::CardButton(const OverlayCard& card, const OverlayButton& b, const PointerState& pointer) {
    const float s = card.scale;
    const bool hot = b.live && pointer.overlayHovered == b.id;
    const bool down = b.live && pointer.overlayPressed == b.id;
    const int px = static_cast<int>(std::lround(kCaptionPixels * s));
    switch (b.look) {
        case OverlayButton::Look::Solid: {
            const ScreenRect caption = kit::Button(*out_, b.rect, kButton, {b.live, hot, down, false}, s);
            DrawLabel(b.caption, caption, px, b.live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
            return;
        }
        case OverlayButton::Look::Link: {
            const bool ad = card.kind == OverlayCard::Kind::Ad;
            // The highlight is light on an ad's dark panel and dark on a dialog's pale one, and
            // stronger when pressed.
            if (hot || down)
                out_->Fill(b.rect,
                           ad ? Color{1, 1, 1, down ? 0.22f : 0.12f} : Color{0, 0, 0, down ? 0.12f : 0.06f});
            DrawText(b.caption, b.rect, px, ad ? Color{0.78f, 0.80f, 0.84f, 1} : kLink);
            return;
        }
        case OverlayButton::Look::Star: {
            // The stars up to the one under the pointer light up, as the rating it would give.
            int lit = 0;
            // The higher of the pressed and hovered stars wins: pressing 2 while hovering 4 lights
            // four. An id that finds no button, or one whose star is 0, lights nothing.
            for (const std::string* id : {&pointer.overlayPressed, &pointer.overlayHovered})
                if (const OverlayButton* at = FindOverlayButton(card, *id); at && at->star > lit)
                    lit = at->star;
            Star(b.rect, b.star <= lit ? kStarLit : kStarDim, {0.45f, 0.40f, 0.30f, 1});
            return;
        }
    }
}

void UiPainter::Star(const ScreenRect& r, Color fill, Color edge) {
    constexpr int kPoints = 10;
    const Vec2 c = r.Centre();
    const float outer = std::min(r.w, r.h) * 0.48f, inner = outer * 0.45f;
    Vec2 rim[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        // Starts at the top (-90 degrees, y downwards) and steps by 36. Even points are tips, odd
        // ones notches.
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / (kPoints / 2);
        const float rad = i % 2 ? inner : outer;
        rim[i] = {c.x + rad * std::cos(a), c.y + rad * std::sin(a)};
    }
    // One triangle from the centre to each pair of neighbouring rim points: ten triangles, thirty
    // vertices. The remainder joins the last point to the first.
    Vec2 fan[kPoints * 3];
    for (int i = 0; i < kPoints; ++i) {
        fan[i * 3] = c;
        fan[i * 3 + 1] = rim[i];
        fan[i * 3 + 2] = rim[(i + 1) % kPoints];
    }
    out_->Triangles(fan, std::size(fan), fill);
    // The outline goes over the fill, so that the fill does not cover its inner half.
    for (int i = 0; i < kPoints; ++i) out_->Line(rim[i], rim[(i + 1) % kPoints], edge);
}

}  // namespace fw::ui
