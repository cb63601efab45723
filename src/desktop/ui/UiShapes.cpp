// The draw list's vector shapes. Each is a fan of solid triangles plus a one-pixel fringe whose outer
// points are transparent: the rasteriser blends the fringe into a smooth edge at any scale.
#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/ui/UiDrawList.h"

namespace fw::ui {
namespace {

constexpr float kFeather = 1.0f;  // window pixels of fading edge

// Clamped before rounding, since 1.2 would become 306 and wrap to 50 in a byte; 0.5 becomes 128.
// The texel coordinates stay 0, as solid shapes sample nothing.
UiVertex Solid(Vec2 p, Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    return {p.x, p.y, 0, 0, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points round a circle or ellipse: enough that no side is longer than about three pixels.
int Steps(float radius, float sweepDeg) {
    // A full circle of radius 30 gets ceil(188.5 / 3) = 63 points. The cap of 96 is reached at a
    // radius of about 46, beyond which the sides grow longer.
    return std::clamp(static_cast<int>(std::ceil(radius * sweepDeg * kDeg2Rad / 3.0f)), 4, 96);
}

// `steps` points a corner less one; -1: as many as the radius asks for.
void RoundedOutline(const ScreenRect& r, float radius, std::vector<Vec2>& out, int cornerSteps = -1) {
    // At most half the shorter side, so that neighbouring corners meet and do not cross.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    out.clear();
    // Top right, bottom right, bottom left, top left: the order must match the start angles below,
    // which go clockwise on screen from straight up. The straight sides are simply the gaps
    // between one corner's last point and the next one's first.
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    // A radius of up to half a pixel gives one point a corner, a plain rectangle of four.
    // Otherwise the outline has 4 * (steps + 1) points.
    const int steps = cornerSteps >= 0 ? cornerSteps : radius > 0.5f ? Steps(radius, 90) : 0;
    for (int c = 0; c < 4; ++c) {
        const float from = -90.0f + 90.0f * static_cast<float>(c);  // screen angles, y down
        for (int k = 0; k <= steps; ++k) {
            const float a =
                (from + 90.0f * static_cast<float>(k) / static_cast<float>(std::max(steps, 1))) * kDeg2Rad;
            out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
            if (steps == 0) break;
        }
    }
}

}  // namespace

// Fills a fan around the average of the points, so the outline must be one whose every side can be
// seen from there, as with convex shapes. Vertices are laid out as the centre, then `count`
// outline points, then `count` fringe points; the index arithmetic at the end relies on that
// order.
void UiDrawList::Polygon(const Vec2* outline, std::size_t count, Color top, Color bottom, float topY,
                         float bottomY) {
    if (count < 3 || (top.a <= 0 && bottom.a <= 0)) return;
    Vec2 centre{};
    for (std::size_t i = 0; i < count; ++i) centre = {centre.x + outline[i].x, centre.y + outline[i].y};
    centre = {centre.x / static_cast<float>(count), centre.y / static_cast<float>(count)};
    auto shade = [&](Vec2 p) {
        const float span = bottomY - topY;
        // A zero span means one flat colour, which also avoids dividing by zero.
        return span != 0 ? Mix(top, bottom, Clamp01((p.y - topY) / span)) : top;
    };
    const std::uint32_t base = Begin({});
    auto put = [&](Vec2 p, Color c) { vertices_.push_back(Solid(p, c)); };
    put(centre, shade(centre));
    for (std::size_t i = 0; i < count; ++i) put(outline[i], shade(outline[i]));
    // The fringe: each point pushed out along its corner's outward direction.
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 p = outline[i];
        Vec2 out{p.x - centre.x, p.y - centre.y};
        const Vec2 prev = outline[(i + count - 1) % count], next = outline[(i + 1) % count];
        Vec2 n1{prev.y - p.y, p.x - prev.x}, n2{p.y - next.y, next.x - p.x};  // side normals
        auto unit = [](Vec2 v) {
            const float l = std::sqrt(v.x * v.x + v.y * v.y);
            // A repeated point, as where two corner arcs meet in a pill shape, has a side of no
            // length. It yields a zero normal, so the other side alone sets the direction.
            return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{};
        };
        n1 = unit(n1), n2 = unit(n2);
        Vec2 n = unit({n1.x + n2.x, n1.y + n2.y});
        if (n.x * out.x + n.y * out.y < 0) n = {-n.x, -n.y};  // whichever way the outline winds
        // Normals that cancel out leave no direction; the one away from the centre serves instead.
        if (n.x == 0 && n.y == 0) n = unit(out);
        Color c = shade(p);
        c.a = 0;
        // The push is one pixel along the corner's bisector, so at a square's corners the fringe
        // stands only about 0.7 pixels off each side.
        put({p.x + n.x * kFeather, p.y + n.y * kFeather}, c);
    }
    const auto n = static_cast<std::uint32_t>(count);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Adding n to an outline point's index gives its fringe point. Each side makes one fan
        // triangle and two fringe triangles, so a quad takes 9 vertices and 36 indices.
        const std::uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % n;
        const std::uint32_t fa = a + n, fb = b + n;
        for (std::uint32_t idx : {base, a, b, a, fa, fb, a, fb, b}) indices_.push_back(idx);
    }
    batches_.back().indexCount += 9 * n;
    // UiPass turns blending off for opaque batches, which would spoil the fading fringe.
    batches_.back().opaque = false;
}

void UiDrawList::Polygon(const Vec2* outline, std::size_t count, Color c) {
    // Equal top and bottom heights select the flat colour in the other overload.
    Polygon(outline, count, c, c, 0, 0);
}

void UiDrawList::RoundedRect(const ScreenRect& r, float radius, Color top, Color bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    std::vector<Vec2> pts;
    RoundedOutline(r, radius, pts);
    Polygon(pts.data(), pts.size(), top, bottom, r.y, r.y + r.h);
}

void UiDrawList::RoundedFrame(const ScreenRect& r, float radius, float width, Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    std::vector<Vec2> pts;
    const float h = width * 0.5f;
    RoundedOutline({r.x + h, r.y + h, r.w - width, r.h - width}, std::max(0.0f, radius - h), pts);
    // Repeating the first point closes the frame; Stroke recognises it by exact equality.
    pts.push_back(pts.front());
    Stroke(pts.data(), pts.size(), width, c);
}

void UiDrawList::SoftShadow(const ScreenRect& r, float radius, float blur, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    // The shape once in `c`, then one strip from its outline out to `blur` beyond, fading to nothing:
    // two layers of fill, which a software rasteriser pays for by the pixel.
    const int steps = std::max(1, Steps(radius + blur, 90));
    std::vector<Vec2> inner, outer;
    // Both outlines get the same corner steps, so that point i of one faces point i of the other
    // and the strip can join them by index.
    RoundedOutline(r, radius, inner, steps);
    RoundedOutline({r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur}, radius + blur, outer, steps);
    Polygon(inner.data(), inner.size(), c);
    if (blur <= 0 || inner.size() != outer.size()) return;
    Color clear = c;
    clear.a = 0;
    const std::uint32_t base = Begin({});
    auto put = [&](Vec2 p, Color k) { vertices_.push_back(Solid(p, k)); };
    const auto n = static_cast<std::uint32_t>(inner.size());
    for (std::uint32_t i = 0; i < n; ++i) put(inner[i], c);
    for (std::uint32_t i = 0; i < n; ++i) put(outer[i], clear);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a = base + i, b = base + (i + 1) % n;
        for (std::uint32_t idx : {a, b, b + n, a, b + n, a + n}) indices_.push_back(idx);
    }
    batches_.back().indexCount += 6 * n;
    batches_.back().opaque = false;
}

void UiDrawList::Disc(Vec2 centre, float radius, Color c) { Ellipse(centre, {radius, radius}, c); }

void UiDrawList::Ellipse(Vec2 centre, Vec2 radii, Color c, float turnDeg) {
    if (radii.x <= 0 || radii.y <= 0) return;
    const int steps = Steps(std::max(radii.x, radii.y), 360);
    std::vector<Vec2> pts(static_cast<std::size_t>(steps));
    // The turn is applied after the radii, so it tilts the ellipse's axes. Positive angles go
    // clockwise on screen, where y points down.
    const float ct = std::cos(turnDeg * kDeg2Rad), st = std::sin(turnDeg * kDeg2Rad);
    for (int i = 0; i < steps; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        const float x = std::cos(a) * radii.x, y = std::sin(a) * radii.y;
        pts[static_cast<std::size_t>(i)] = {centre.x + x * ct - y * st, centre.y + x * st + y * ct};
    }
    Polygon(pts.data(), pts.size(), c);
}

void UiDrawList::Stroke(const Vec2* points, std::size_t count, float width, Color c) {
    if (count < 2 || c.a <= 0 || width <= 0) return;
    const float h = width * 0.5f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Coincident points have no direction, and the next line would divide by zero.
        if (len <= 0) continue;
        // Half the width long, so the quad reaches equally far to both sides of the line.
        const Vec2 n{-dy / len * h, dx / len * h};
        const Vec2 quad[4] = {
            {a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
        Polygon(quad, 4, c);
    }
    // Round ends, and round joins where the line turns sharply (a gentle bend closes by itself).
    if (width < 3) return;
    for (std::size_t i = 0; i < count; ++i) {
        bool round = i == 0 || i + 1 == count;
        if (!round) {
            const Vec2 a = points[i - 1], p = points[i], b = points[i + 1];
            const float ux = p.x - a.x, uy = p.y - a.y, vx = b.x - p.x, vy = b.y - p.y;
            const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
            // The normalised dot product is the cosine of the turn: straight on gives 1, a right
            // angle 0. A point with a zero-length neighbour side gets no join.
            round = lu > 0 && lv > 0 && (ux * vx + uy * vy) / (lu * lv) < 0.94f;  // past about 20 degrees
        }
        // When a line closes on its starting point, the disc drawn there first serves both ends; a
        // second would double a translucent colour.
        if (round &&
            !(i + 1 == count && count > 2 && points[i].x == points[0].x && points[i].y == points[0].y))
            Disc(points[i], h, c);
    }
}

// Angles start at twelve o'clock and grow clockwise: 0 is straight above the centre, 90 to its
// right. A `toDeg` below `fromDeg` sweeps the other way. Both ends are included, hence one point
// more than steps.
void UiDrawList::Arc(Vec2 centre, float radius, float width, float fromDeg, float toDeg, Color c) {
    const int steps = Steps(radius, std::abs(toDeg - fromDeg));
    std::vector<Vec2> pts(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
        pts[static_cast<std::size_t>(i)] = {centre.x + std::sin(a) * radius, centre.y - std::cos(a) * radius};
    }
    Stroke(pts.data(), pts.size(), width, c);
}

}  // namespace fw::ui
