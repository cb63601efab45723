/*
 * Draws buttons, cards, chips and gauges from rounded rectangles, shadows and outlines, back to
 * front. RoleOfName sorts a button by its name, ColorOf gives that role's colour, and Button
 * shades a base colour by state. Nothing is kept between calls, and apart from Gauge, sizes follow
 * `scale`.
 */
#include "desktop/ui/UiKit.h"

#include <algorithm>
#include <cctype>

#include "desktop/ui/UiPalette.h"

namespace fw::ui::kit {
namespace {

using namespace paint;

bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

Color Lit(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

ScreenRect Shrunk(const ScreenRect& r, float k) {
    const float dw = r.w * (1 - k) * 0.5f, dh = r.h * (1 - k) * 0.5f;
    return {r.x + dw, r.y + dh, r.w - 2 * dw, r.h - 2 * dh};
}

}  // namespace

Role RoleOfName(std::string_view name) {
    // The size test guards name[5], and the cast keeps isdigit defined for negative chars.
    // "Level3" is a tile; "LevelSelect" falls through to Primary.
    if (name.starts_with("Level") && name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5])))
        return Role::Tile;
    // Checked before the primary words, so a name with both, such as "WatchPlay", is a Reward.
    // Matching is case-sensitive: "Restart" doesn't contain "Start".
    for (std::string_view w : {"Video", "Skip", "Double", "Watch", "Try"})
        if (Has(name, w)) return Role::Reward;
    for (std::string_view w : {"Play", "Next", "Claim", "Buy", "Ok", "OK", "Spin", "Select", "Start", "Coins",
                               "Resume", "Save", "Submit", "Yes"})
        if (Has(name, w)) return Role::Primary;
    return Role::Secondary;
}

Color ColorOf(Role role) {
    switch (role) {
        case Role::Primary:
            return kPrimary;
        case Role::Reward:
            return kReward;
        case Role::Tile:
            return kTileButton;
        case Role::Secondary:
            break;
    }
    return kButton;
}

ScreenRect Button(UiDrawList& out, const ScreenRect& r, Color base, State s, float scale) {
    const ScreenRect body = s.live && s.down ? Shrunk(r, 0.95f) : r;
    const float radius = std::min(body.h * 0.32f, 18 * scale);
    // Placed around `r`, not `body`, so the ring holds still while a pressed button shrinks inside
    // it.
    if (s.focused)
        out.RoundedFrame({r.x - 4 * scale, r.y - 4 * scale, r.w + 8 * scale, r.h + 8 * scale},
                         radius + 4 * scale, std::max(2.0f, 3 * scale), kFocusRing);
    // A dead button ignores its base colour, `hot` and `down`, and gets no shadow, gloss or
    // outline.
    if (!s.live) {
        out.RoundedRect(body, radius, Lit(kButtonDead, 1.05f), Times(kButtonDead, 0.92f));
        return body;
    }
    const float lift = s.down ? 1 : 3;
    out.SoftShadow({body.x, body.y + lift * scale, body.w, body.h}, radius, (s.down ? 3 : 6) * scale,
                   kShadow);
    // Pressed wins over hovered, and `k` scales both ends of the gradient: pressed gives 1.22 *
    // 0.82 = 1.0 at the top and 0.66 at the bottom.
    const float k = s.down ? 0.82f : s.hot ? 1.12f : 1;
    out.RoundedRect(body, radius, Lit(base, 1.22f * k), Times(base, 0.80f * k));
    // A light band on the upper half: the gloss that says "press me".
    out.RoundedRect({body.x + 3 * scale, body.y + 2 * scale, body.w - 6 * scale, body.h * 0.42f},
                    std::max(0.0f, radius - 3 * scale), {1, 1, 1, 0.16f}, {1, 1, 1, 0.03f});
    out.RoundedFrame(body, radius, std::max(1.0f, scale), {1, 1, 1, 0.22f});
    // The face as drawn, shrunk when pressed, so content placed in it can follow.
    return body;
}

void Card(UiDrawList& out, const ScreenRect& r, Color base, float scale) {
    const float radius = std::min({24 * scale, r.w * 0.25f, r.h * 0.25f});
    // Shadow and outline are multiplied by the base's alpha, so a translucent card fades as a
    // whole.
    out.SoftShadow({r.x, r.y + 6 * scale, r.w, r.h}, radius, 14 * scale, {0, 0, 0, 0.45f * base.a});
    out.RoundedRect(r, radius, Lit(base, 1.45f), Times(base, 0.9f));
    out.RoundedFrame(r, radius, std::max(1.0f, 1.5f * scale), {1, 1, 1, 0.14f * base.a});
}

void Chip(UiDrawList& out, const ScreenRect& r, Color base, float scale) {
    const float radius = std::min(r.h * 0.5f, 16 * scale);
    out.RoundedRect(r, radius, Lit(base, 1.25f), base);
}

void Gauge(UiDrawList& out, const ScreenRect& r, float fraction, Color fill, Color track) {
    const float radius = r.h * 0.5f;
    out.RoundedRect(r, radius, track, track);
    out.RoundedFrame(r, radius, 1, {1, 1, 1, 0.14f});  // the whole length shows on a dark card too
    const float w = r.w * Clamp01(fraction);
    if (w <= 0) return;
    // A fill narrower than its rounding would bulge out of the track; it shrinks in height with it.
    const float h = std::min(r.h, std::max(w, 2.0f));
    // In a 200 x 20 track at 0.04, width and height are both 8 and the radius 4: a dot centred in
    // the track's height.
    out.RoundedRect({r.x, r.y + (r.h - h) * 0.5f, w, h}, std::min(radius, h * 0.5f), Lit(fill, 1.2f),
                    Times(fill, 0.85f));
}

}  // namespace fw::ui::kit
