/*
 * Finds icons by sprite name and draws them from polygons, discs, strokes and arcs. Named strips
 * the prefix and searches kNames, whose index doubles as the Icon value. DrawIcon fits a Pen to
 * the box and tint, and Draw sends the chosen icon's shapes through it; the geometry is in
 * fractions of the icon's square, which Pen turns into window pixels. Later shapes lie on top of
 * earlier ones, so a hole is a dark shape over the body, not a gap, and reordering the calls in a
 * case can change the picture.
 */
#include "desktop/ui/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "desktop/ui/UiDrawList.h"

namespace fw::ui {
namespace {

// Indexed by Icon's numeric value, so the order has to match the enum: "gear" is at index 9, as
// Icon::Gear is. If kIconCount grows without a name here, the code still compiles and the last
// entry is an empty string. A name can't hold an underscore, because Named cuts at the first one.
constexpr std::string_view kNames[kIconCount] = {
    "coin",  "lock",    "star",      "play",  "pause", "home",  "restart", "next",   "back",  "gear",
    "sound", "music",   "vibration", "video", "gift",  "wheel", "paw",     "trophy", "check", "close",
    "edge0", "edge1",   "edge2",     "edge3", "edge4", "edge5", "edge6",   "edge7",  "deer",  "boar",
    "bear",  "carcass", "stick",     "knob",  "power", "speed", "health",
};

constexpr Color kGold{1.0f, 0.80f, 0.18f, 1};
constexpr Color kGoldDeep{0.85f, 0.52f, 0.06f, 1};
constexpr Color kGoldLight{1.0f, 0.94f, 0.60f, 1};
constexpr Color kTusk{0.96f, 0.93f, 0.84f, 1};
constexpr Color kMeat{0.74f, 0.2f, 0.16f, 1};

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the share `k` of its way to 1, so it can't overshoot for k in 0..1: 0.2 with
// k 0.35 becomes 0.2 + 0.8 * 0.35 = 0.48.
Color Lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
// Capped because callers also pass k above 1 to make a part more solid than the tint: alpha 0.5 at
// 1.6 gives 0.8, while 0.8 would give 1.28 and stops at 1.
Color Faded(Color c, float k) { return {c.r, c.g, c.b, std::min(1.0f, c.a * k)}; }
// Under a head, so it reads over sky, grass and snow alike.
constexpr Color kBadge{0.06f, 0.06f, 0.07f, 0.6f};

// Drawing in the icon's own unit square: (0, 0) its top left, (1, 1) its bottom right.
class Pen {
public:
    // Takes the shorter side and centres the square along the longer one: a 100 x 60 box at (0, 0)
    // gives side 60 and origin (20, 0). The origin depends on side_, so that is set first.
    Pen(UiDrawList& out, const ScreenRect& box, Color color) : out_(out), color_(color) {
        side_ = std::min(box.w, box.h);
        x0_ = box.x + (box.w - side_) * 0.5f;
        y0_ = box.y + (box.h - side_) * 0.5f;
    }
    Vec2 At(float x, float y) const { return {x0_ + x * side_, y0_ + y * side_}; }
    float Len(float l) const { return l * side_; }
    Color color() const { return color_; }

    // Every Poly ends here, so each outline must be star-shaped about its centroid, as
    // UiDrawList::Polygon requires; a shape that isn't has to be split, as the bolt is.
    void Points(const std::vector<Vec2>& unit, Color c) {
        std::vector<Vec2> pts;
        pts.reserve(unit.size());
        for (Vec2 p : unit) pts.push_back(At(p.x, p.y));
        out_.Polygon(pts.data(), pts.size(), c);
    }
    void Poly(std::initializer_list<Vec2> unit, Color c) { Points(unit, c); }
    void Poly(std::initializer_list<Vec2> unit) { Points(unit, color_); }
    void Line(std::initializer_list<Vec2> unit, float width, Color c) {
        std::vector<Vec2> pts;
        for (Vec2 p : unit) pts.push_back(At(p.x, p.y));
        // The floor of 1.5 pixels keeps thin lines visible in small icons: a width of 0.05 in a
        // 20-pixel square would be 1 pixel. Arc and Frame have the same floor.
        out_.Stroke(pts.data(), pts.size(), std::max(1.5f, Len(width)), c);
    }
    void Line(std::initializer_list<Vec2> unit, float width) { Line(unit, width, color_); }
    void Disc(float x, float y, float r, Color c) { out_.Disc(At(x, y), Len(r), c); }
    void Disc(float x, float y, float r) { Disc(x, y, r, color_); }
    void Oval(float x, float y, float rx, float ry, float turn, Color c) {
        out_.Ellipse(At(x, y), {Len(rx), Len(ry)}, c, turn);
    }
    void Oval(float x, float y, float rx, float ry, float turn) { Oval(x, y, rx, ry, turn, color_); }
    // Clockwise from the top, in degrees.
    void Arc(float x, float y, float r, float width, float from, float to, Color c) {
        out_.Arc(At(x, y), Len(r), std::max(1.5f, Len(width)), from, to, c);
    }
    void Arc(float x, float y, float r, float width, float from, float to) {
        Arc(x, y, r, width, from, to, color_);
    }
    void Box(float x, float y, float w, float h, float radius, Color c) {
        // Position gets the square's origin added, but width, height and radius are only scaled.
        out_.RoundedRect({x0_ + x * side_, y0_ + y * side_, w * side_, h * side_}, Len(radius), c, c);
    }
    void Box(float x, float y, float w, float h, float radius) { Box(x, y, w, h, radius, color_); }
    void Frame(float x, float y, float w, float h, float radius, float width) {
        out_.RoundedFrame({x0_ + x * side_, y0_ + y * side_, w * side_, h * side_}, Len(radius),
                          std::max(1.5f, Len(width)), color_);
    }

private:
    // Held by reference, so the draw list must outlive the pen.
    UiDrawList& out_;
    Color color_;
    float side_ = 0, x0_ = 0, y0_ = 0;
};

// Degrees run clockwise from the top, matching Arc. With y pointing down, up is minus cosine: 0
// gives (cx, cy - r) and 90 gives (cx + r, cy). The result is still in unit coordinates and has to
// go through the pen.
Vec2 Round(float cx, float cy, float r, float deg) {
    const float a = deg * kDeg2Rad;
    return {cx + std::sin(a) * r, cy - std::cos(a) * r};
}

// Ten corners 36 degrees apart alternate between the two radii, starting with an outer one
// straight up, which puts the five tips at 0, 72, 144, 216 and 288 degrees.
void Star(Pen& p, float cx, float cy, float outer, float inner, Color c) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i)
        pts.push_back(Round(cx, cy, i % 2 ? inner : outer, static_cast<float>(i) * 36));
    p.Points(pts, c);  // star-shaped about its centre, which the fan starts from
}

// An arrow along a line, its head at `to`.
void Arrow(Pen& p, Vec2 from, Vec2 to, float width) {
    // `from` and `to` must differ, since the length is a divisor below.
    const float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
    const Vec2 d{dx / len, dy / len}, n{-d.y, d.x};
    // A fixed share of the icon's square, not of the arrow's length, so an arrow has to be longer
    // than 0.24 to have a shaft.
    const float head = 0.24f;
    const Vec2 base{to.x - d.x * head, to.y - d.y * head};
    // The shaft stops at the head's base, so its round end is hidden under the head and doesn't
    // blunt the tip. For Next the tip is at x 0.9 and the base at 0.66, with the head reaching
    // 0.192 above and below.
    p.Line({from, base}, width);
    p.Poly({to,
            {base.x + n.x * head * 0.8f, base.y + n.y * head * 0.8f},
            {base.x - n.x * head * 0.8f, base.y - n.y * head * 0.8f}});
}

// Has no default case: an Icon value without a case draws nothing.
void Draw(Pen& p, Icon icon) {
    const Color c = p.color();
    const Color cut = Shade(c, 0.35f);  // holes and inner lines, dark on the light icon
    switch (icon) {
        case Icon::Coin:
            p.Disc(0.5f, 0.5f, 0.46f, kGoldDeep);
            p.Disc(0.5f, 0.5f, 0.39f, kGold);
            p.Arc(0.5f, 0.5f, 0.30f, 0.05f, 200, 340);  // drawn in the tint: a highlight
            Star(p, 0.5f, 0.52f, 0.2f, 0.09f, kGoldDeep);
            p.Disc(0.37f, 0.33f, 0.05f, kGoldLight);
            break;
        case Icon::Lock:
            // From -90 to 90 is the upper half of the ring, ending at x 0.3 and 0.7. The two lines
            // carry the ends down to 0.5, under the body that starts at 0.46, so no gap shows.
            p.Arc(0.5f, 0.42f, 0.2f, 0.09f, -90, 90);
            p.Line({{0.3f, 0.42f}, {0.3f, 0.5f}}, 0.09f);
            p.Line({{0.7f, 0.42f}, {0.7f, 0.5f}}, 0.09f);
            p.Box(0.18f, 0.46f, 0.64f, 0.46f, 0.08f);
            p.Disc(0.5f, 0.64f, 0.065f, cut);
            p.Poly({{0.47f, 0.66f}, {0.53f, 0.66f}, {0.55f, 0.8f}, {0.45f, 0.8f}}, cut);
            break;
        case Icon::Star:
            // Centred below the middle because the lower tips reach only 0.46 * cos 36 = 0.37
            // down: the star spans 0.08 to 0.91, nearly even margins.
            Star(p, 0.5f, 0.54f, 0.46f, 0.19f, c);
            break;
        case Icon::Play:
            p.Poly({{0.28f, 0.16f}, {0.84f, 0.5f}, {0.28f, 0.84f}});
            break;
        case Icon::Pause:
            p.Box(0.22f, 0.16f, 0.2f, 0.68f, 0.05f);
            p.Box(0.58f, 0.16f, 0.2f, 0.68f, 0.05f);
            break;
        case Icon::Home:
            p.Poly({{0.5f, 0.1f}, {0.94f, 0.5f}, {0.06f, 0.5f}});
            p.Box(0.18f, 0.44f, 0.64f, 0.46f, 0.04f);
            p.Box(0.41f, 0.6f, 0.18f, 0.3f, 0.03f, cut);
            break;
        case Icon::Restart: {
            // Leaves a 90-degree gap at the upper right; the arrowhead is set around the arc's
            // start at 60 degrees, about (0.76, 0.37).
            p.Arc(0.5f, 0.52f, 0.3f, 0.11f, 60, 330);
            const Vec2 tip = Round(0.5f, 0.52f, 0.3f, 60);
            p.Poly({{tip.x + 0.16f, tip.y - 0.04f},
                    {tip.x - 0.12f, tip.y - 0.13f},
                    {tip.x - 0.02f, tip.y + 0.16f}});
            break;
        }
        case Icon::Next:
            Arrow(p, {0.12f, 0.5f}, {0.9f, 0.5f}, 0.12f);
            break;
        case Icon::Back:
            Arrow(p, {0.88f, 0.5f}, {0.1f, 0.5f}, 0.12f);
            break;
        case Icon::Gear: {
            for (int t = 0; t < 8; ++t) {
                const float a = static_cast<float>(t) * 45;
                // Each tooth widens from 9 degrees either side at its tip to 16 at its root. The
                // root lies at radius 0.3, inside the 0.34 disc drawn next, so the joins are
                // covered.
                p.Points({Round(0.5f, 0.5f, 0.47f, a - 9), Round(0.5f, 0.5f, 0.47f, a + 9),
                          Round(0.5f, 0.5f, 0.3f, a + 16), Round(0.5f, 0.5f, 0.3f, a - 16)},
                         c);
            }
            p.Disc(0.5f, 0.5f, 0.34f);
            p.Disc(0.5f, 0.5f, 0.13f, cut);
            break;
        }
        case Icon::Sound:
            p.Poly(
                {{0.1f, 0.37f}, {0.26f, 0.37f}, {0.5f, 0.16f}, {0.5f, 0.84f}, {0.26f, 0.63f}, {0.1f, 0.63f}});
            // Both arcs centre on 90 degrees, which is to the right, where the speaker opens.
            p.Arc(0.5f, 0.5f, 0.17f, 0.08f, 45, 135);
            p.Arc(0.5f, 0.5f, 0.33f, 0.08f, 40, 140);
            break;
        case Icon::Music:
            p.Oval(0.3f, 0.76f, 0.14f, 0.1f, -20);
            p.Oval(0.74f, 0.66f, 0.14f, 0.1f, -20);
            p.Line({{0.42f, 0.74f}, {0.42f, 0.2f}}, 0.07f);
            p.Line({{0.86f, 0.64f}, {0.86f, 0.1f}}, 0.07f);
            p.Poly({{0.39f, 0.18f}, {0.89f, 0.07f}, {0.89f, 0.22f}, {0.39f, 0.33f}});
            break;
        case Icon::Vibration:
            p.Frame(0.32f, 0.1f, 0.36f, 0.8f, 0.07f, 0.07f);
            p.Box(0.44f, 0.76f, 0.12f, 0.05f, 0.02f);
            p.Line({{0.2f, 0.28f}, {0.12f, 0.38f}, {0.2f, 0.5f}, {0.12f, 0.62f}, {0.2f, 0.72f}}, 0.06f);
            p.Line({{0.8f, 0.28f}, {0.88f, 0.38f}, {0.8f, 0.5f}, {0.88f, 0.62f}, {0.8f, 0.72f}}, 0.06f);
            break;
        case Icon::Video:
            p.Box(0.06f, 0.26f, 0.6f, 0.48f, 0.08f);
            p.Poly({{0.64f, 0.5f}, {0.94f, 0.28f}, {0.94f, 0.72f}});
            p.Poly({{0.28f, 0.38f}, {0.46f, 0.5f}, {0.28f, 0.62f}}, cut);
            break;
        case Icon::Gift:
            p.Box(0.14f, 0.44f, 0.72f, 0.48f, 0.04f);
            p.Box(0.08f, 0.3f, 0.84f, 0.16f, 0.04f);
            p.Box(0.44f, 0.3f, 0.12f, 0.62f, 0.0f, cut);
            p.Oval(0.36f, 0.22f, 0.14f, 0.08f, 25);
            p.Oval(0.64f, 0.22f, 0.14f, 0.08f, -25);
            p.Disc(0.5f, 0.27f, 0.06f, cut);
            break;
        case Icon::Wheel:
            p.Arc(0.5f, 0.54f, 0.37f, 0.09f, 0, 360);
            // Each line crosses the whole wheel, so four at 45-degree steps make eight spokes; the
            // hub then covers the crossing.
            for (int s = 0; s < 4; ++s) {
                const float a = static_cast<float>(s) * 45;
                p.Line({Round(0.5f, 0.54f, 0.36f, a), Round(0.5f, 0.54f, 0.36f, a + 180)}, 0.05f);
            }
            p.Disc(0.5f, 0.54f, 0.09f);
            p.Poly({{0.4f, 0.02f}, {0.6f, 0.02f}, {0.5f, 0.2f}});
            break;
        case Icon::Paw:
            p.Oval(0.5f, 0.68f, 0.22f, 0.18f, 0);
            p.Oval(0.22f, 0.44f, 0.09f, 0.12f, -20);
            p.Oval(0.39f, 0.26f, 0.09f, 0.12f, -8);
            p.Oval(0.61f, 0.26f, 0.09f, 0.12f, 8);
            p.Oval(0.78f, 0.44f, 0.09f, 0.12f, 20);
            break;
        case Icon::Trophy:
            // The handles are the left and right halves of rings centred on the cup's sides, so
            // their ends meet it at x 0.24 and 0.76.
            p.Arc(0.24f, 0.3f, 0.12f, 0.06f, 180, 360);
            p.Arc(0.76f, 0.3f, 0.12f, 0.06f, 0, 180);
            p.Poly(
                {{0.24f, 0.1f}, {0.76f, 0.1f}, {0.72f, 0.42f}, {0.6f, 0.56f}, {0.4f, 0.56f}, {0.28f, 0.42f}});
            p.Box(0.45f, 0.54f, 0.1f, 0.18f, 0);
            p.Box(0.28f, 0.72f, 0.44f, 0.16f, 0.04f);
            Star(p, 0.5f, 0.3f, 0.11f, 0.05f, cut);
            break;
        case Icon::Check:
            p.Line({{0.14f, 0.52f}, {0.4f, 0.78f}, {0.88f, 0.24f}}, 0.14f);
            break;
        case Icon::Close:
            p.Line({{0.2f, 0.2f}, {0.8f, 0.8f}}, 0.14f);
            p.Line({{0.8f, 0.2f}, {0.2f, 0.8f}}, 0.14f);
            break;
        case Icon::Edge0:
        case Icon::Edge1:
        case Icon::Edge2:
        case Icon::Edge3:
        case Icon::Edge4:
        case Icon::Edge5:
        case Icon::Edge6:
        case Icon::Edge7: {
            // Relies on Edge0 to Edge7 being consecutive in the enum: Edge2 gives 2 * 45 = 90
            // degrees, pointing right.
            const float way = static_cast<float>(static_cast<int>(icon) - static_cast<int>(Icon::Edge0)) * 45;
            const Vec2 tip = Round(0.5f, 0.5f, 0.46f, way);
            const Vec2 left = Round(0.5f, 0.5f, 0.36f, way - 140),
                       right = Round(0.5f, 0.5f, 0.36f, way + 140);
            // The notch sits just behind the middle, which gives the pointer its tail while
            // keeping the outline star-shaped about its centroid, as Polygon needs. Moved much
            // further forward, it would break that.
            const Vec2 notch = Round(0.5f, 0.5f, 0.08f, way + 180);
            p.Poly({tip, right, notch, left}, Shade(c, 0.3f));  // a dark rim, then the pointer over it
            p.Poly({Round(0.5f, 0.5f, 0.38f, way), Round(0.5f, 0.5f, 0.28f, way + 140),
                    Round(0.5f, 0.5f, 0.02f, way + 180), Round(0.5f, 0.5f, 0.28f, way - 140)});
            break;
        }
        case Icon::Deer:
            // The badge takes on the tint's alpha, so it fades with the head: a tint at 0.5 brings
            // its 0.6 down to 0.3.
            p.Disc(0.5f, 0.5f, 0.48f, Faded(kBadge, c.a));
            // Draws an antler and an ear per pass, mirrored by the sign of `side`, which also
            // flips the ear's turn. The head comes after and covers their inner ends.
            for (float side : {-1.0f, 1.0f}) {
                const float x = 0.5f + side * 0.1f;
                p.Line({{x, 0.32f}, {x + side * 0.1f, 0.18f}, {x + side * 0.12f, 0.07f}}, 0.055f);
                p.Line({{x + side * 0.09f, 0.19f}, {x + side * 0.22f, 0.13f}}, 0.05f);
                p.Oval(0.5f + side * 0.24f, 0.38f, 0.12f, 0.05f, side * 25);
            }
            p.Poly(
                {{0.36f, 0.3f}, {0.64f, 0.3f}, {0.67f, 0.5f}, {0.57f, 0.86f}, {0.43f, 0.86f}, {0.33f, 0.5f}});
            p.Disc(0.42f, 0.47f, 0.04f, cut);
            p.Disc(0.58f, 0.47f, 0.04f, cut);
            p.Disc(0.5f, 0.8f, 0.055f, cut);
            break;
        case Icon::Boar:
            p.Disc(0.5f, 0.5f, 0.48f, Faded(kBadge, c.a));
            p.Poly({{0.16f, 0.18f}, {0.4f, 0.3f}, {0.24f, 0.46f}});
            p.Poly({{0.84f, 0.18f}, {0.76f, 0.46f}, {0.6f, 0.3f}});
            p.Oval(0.5f, 0.5f, 0.31f, 0.27f, 0);
            p.Oval(0.5f, 0.69f, 0.17f, 0.12f, 0, Lighten(c, 0.35f));
            p.Disc(0.44f, 0.69f, 0.035f, cut);
            p.Disc(0.56f, 0.69f, 0.035f, cut);
            p.Poly({{0.3f, 0.72f}, {0.24f, 0.5f}, {0.36f, 0.66f}}, kTusk);
            p.Poly({{0.7f, 0.72f}, {0.64f, 0.66f}, {0.76f, 0.5f}}, kTusk);
            p.Disc(0.38f, 0.45f, 0.04f, cut);
            p.Disc(0.62f, 0.45f, 0.04f, cut);
            break;
        case Icon::Bear:
            p.Disc(0.5f, 0.5f, 0.48f, Faded(kBadge, c.a));
            p.Disc(0.26f, 0.27f, 0.12f);
            p.Disc(0.74f, 0.27f, 0.12f);
            p.Disc(0.26f, 0.27f, 0.06f, cut);
            p.Disc(0.74f, 0.27f, 0.06f, cut);
            p.Disc(0.5f, 0.54f, 0.31f);
            p.Oval(0.5f, 0.67f, 0.15f, 0.11f, 0, Lighten(c, 0.45f));
            p.Oval(0.5f, 0.62f, 0.065f, 0.045f, 0, cut);
            p.Disc(0.38f, 0.47f, 0.04f, cut);
            p.Disc(0.62f, 0.47f, 0.04f, cut);
            break;
        case Icon::Carcass: {
            // A haunch on its bone, the same red whatever the tint: told from a living animal at a glance.
            const Color meat = Faded(kMeat, c.a), bone = Faded(kTusk, c.a);
            p.Disc(0.5f, 0.5f, 0.48f, Faded(kBadge, c.a));
            // The bone goes first, so the meat covers its lower end and only the upper part with
            // its two knuckles stands out.
            p.Line({{0.42f, 0.58f}, {0.7f, 0.3f}}, 0.1f, bone);
            p.Disc(0.7f, 0.21f, 0.08f, bone);
            p.Disc(0.79f, 0.3f, 0.08f, bone);
            p.Oval(0.38f, 0.62f, 0.24f, 0.17f, -45, Shade(meat, 0.7f));
            p.Oval(0.37f, 0.61f, 0.2f, 0.13f, -45, meat);
            p.Oval(0.31f, 0.58f, 0.07f, 0.035f, -45, Lighten(meat, 0.4f));
            break;
        }
        case Icon::Stick:
            // The disc is fainter than the tint and the rim and arrowheads stronger, so the base
            // stays see-through: at alpha 0.5 the disc gets 0.225 and the rim 0.8.
            p.Disc(0.5f, 0.5f, 0.48f, Faded(c, 0.45f));
            p.Arc(0.5f, 0.5f, 0.46f, 0.035f, 0, 360, Faded(c, 1.6f));
            for (int w = 0; w < 4; ++w) {
                const float way = static_cast<float>(w) * 90;
                p.Points({Round(0.5f, 0.5f, 0.42f, way), Round(0.5f, 0.5f, 0.35f, way + 9),
                          Round(0.5f, 0.5f, 0.35f, way - 9)},
                         Faded(c, 1.6f));
            }
            break;
        case Icon::Knob:
            p.Disc(0.5f, 0.5f, 0.47f, Faded(Shade(c, 0.55f), 1.4f));
            p.Disc(0.5f, 0.5f, 0.41f);
            // A highlight at the upper left, from 290 degrees round to the top.
            p.Arc(0.5f, 0.5f, 0.3f, 0.05f, 290, 360, Faded(Lighten(c, 0.6f), 1.6f));
            break;
        case Icon::Power:
            for (int m = 0; m < 3; ++m) {
                const float x = 0.26f + 0.22f * static_cast<float>(m);
                // Three parallel slashes leaning right at the top, 0.22 apart; `m % 2` starts the
                // middle one 0.04 lower.
                p.Line({{x + 0.14f, 0.1f + 0.04f * static_cast<float>(m % 2)},
                        {x + 0.04f, 0.5f},
                        {x - 0.1f, 0.9f}},
                       0.1f);
            }
            break;
        case Icon::Speed:  // two triangles, each convex, meeting in the bolt's waist
            p.Poly({{0.64f, 0.04f}, {0.2f, 0.6f}, {0.56f, 0.6f}});
            p.Poly({{0.44f, 0.4f}, {0.8f, 0.4f}, {0.36f, 0.96f}});
            break;
        case Icon::Health:
            p.Disc(0.31f, 0.36f, 0.21f);
            p.Disc(0.69f, 0.36f, 0.21f);
            // The side corners lie almost on the discs' edges, about 0.215 from their centres
            // against a radius of 0.21, so the lobes run into the point without a step.
            p.Poly({{0.5f, 0.9f}, {0.12f, 0.46f}, {0.5f, 0.4f}, {0.88f, 0.46f}});
            p.Oval(0.3f, 0.3f, 0.07f, 0.045f, -35, Faded(Lighten(c, 0.7f), 0.7f));
            break;
    }
}

}  // namespace

namespace {

constexpr std::string_view kPrefix = "icon_";

// `coloured` is written once the prefix matches, before the lookup, so it can be true for an
// unknown icon; it means something only when an icon is returned.
std::optional<Icon> Named(std::string_view spriteName, bool& coloured) {
    if (!spriteName.starts_with(kPrefix)) return std::nullopt;
    spriteName.remove_prefix(kPrefix.size());
    // Without an underscore, find gives npos and substr takes the whole rest.
    const std::string_view name = spriteName.substr(0, spriteName.find('_'));
    // True only if something follows the underscore: "deer_yellow" has 4 + 1 < 11, but "deer" and
    // "deer_" don't pass.
    coloured = name.size() + 1 < spriteName.size();
    for (int i = 0; i < kIconCount; ++i)
        if (kNames[i] == name) return static_cast<Icon>(i);
    return std::nullopt;
}

}  // namespace

std::optional<Icon> IconNamed(std::string_view spriteName) {
    bool coloured = false;
    return Named(spriteName, coloured);
}

bool IconNameHasColour(std::string_view spriteName) {
    bool coloured = false;
    // Named has to stay on the left, as it sets the flag that the right side reads. The test is
    // whether an icon was found, so Coin, whose value is 0, counts too.
    return Named(spriteName, coloured) && coloured;
}

// Not range-checked: `icon` must be one of the enumerators. The view refers to a string literal
// and stays valid.
std::string_view IconName(Icon icon) { return kNames[static_cast<int>(icon)]; }

void DrawIcon(UiDrawList& out, Icon icon, const ScreenRect& box, Color color) {
    // An empty box has to be caught here, since the pen's 1.5-pixel floor would still leave
    // strokes in it.
    if (box.w <= 0 || box.h <= 0 || color.a <= 0) return;
    Pen pen(out, box, color);
    Draw(pen, icon);
}

}  // namespace fw::ui
