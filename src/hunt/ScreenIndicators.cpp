/*
 * Every frame this rebuilds a list of what to point at, then draws that list. LateUpdate projects
 * the gathered elements and the live warnings through the camera, sorts them into on-screen
 * markers and edge arrows in `shown_`, and lays those entries onto a pool of child images. Both
 * halves work in canvas units measured from the centre, y up. Without a usable camera or screen
 * size the list stays empty, so the drawing half just hides the pool.
 */
#include "hunt/ScreenIndicators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace fw {

// Works in the eye's own axes: dividing by depth times the tangent of half the vertical field of
// view gives -1 to 1 across the view, which `half` stretches to canvas units. With a 60 degree
// view and a half height of 360, a point 10 ahead and 2 up lands at y = 2 / 5.77 × 360, about 125.
// When it returns false, `at` is in metres and only its direction means anything.
bool ScreenIndicators::Project(const Object& eye, float fovDeg, float aspect, Vec2 half, Vec3 world,
                               Vec2& at) {
    const Vec3 d = world - eye.position();
    const float x = Dot(d, eye.right()), y = Dot(d, eye.up()), z = Dot(d, eye.forward());
    const float tanHalf = std::tan(fovDeg * 0.5f * kDeg2Rad);
    if (z > 1e-3f) {
        at = {x / (z * tanHalf * aspect) * half.x, y / (z * tanHalf) * half.y};
        return true;
    }
    // Behind: the way to turn, as if just beside the view.
    at = {x, std::min(y, 0.0f)};
    // Straight behind there is no sideways way to prefer, and a zero vector would give the arrow
    // no direction, so it points down.
    if (at.x * at.x + at.y * at.y < 1e-6f) at = {0, -1};
    return false;
}

std::string ScreenIndicators::ArrowSprite(int octant) { return "icon_edge" + std::to_string(octant & 7); }

void ScreenIndicators::Start() { Refresh(); }

// Pulls the badge toward the centre by half of both sizes, so the two squares touch without
// overlapping along an axis: with 40 and 26 that is 33, and an arrow 300 out has its badge at 267.
// An arrow nearer than that keeps the badge on itself, since subtracting would carry it past the
// centre to the other side.
Vec2 ScreenIndicators::BadgeAt(Vec2 arrow) const {
    const float len = std::sqrt(arrow.x * arrow.x + arrow.y * arrow.y);
    const float in = (arrowSize + badgeSize) * 0.5f;
    return len > in ? Vec2{arrow.x * (1 - in / len), arrow.y * (1 - in / len)} : arrow;
}

void ScreenIndicators::WarnAll(Engine& engine, Vec3 from) {
    for (ScreenIndicators* s : engine.registries.Of<ScreenIndicators>()) s->Warn(from);
}

// Stores the moment of expiry in unscaled time, so a warning runs out even while the game's time
// is slowed or stopped. Bites in quick succession keep separate entries and can show several
// arrows at once.
void ScreenIndicators::Warn(Vec3 from) {
    warnings_.push_back({from, engine().time.unscaledTime + warningSeconds});
}

void ScreenIndicators::Refresh() { elements_ = NavigationElement::All(engine()); }

// Grows the pool until slot `i` exists and then reuses it. A slot has no fixed role: it may be a
// badge in one frame and a marker in the next, so the caller must set sprite, colour and rectangle
// whenever it takes one.
Image& ScreenIndicators::Icon(std::size_t i) {
    while (icons_.size() <= i) {
        Image& image = engine()
                           .CreateObject("Indicator" + std::to_string(icons_.size()), &object())
                           .AddComponent<Image>();
        icons_.push_back(image.HandleTo<Image>());
    }
    return *icons_[i];
}

namespace {

struct Box {
    float x0, y0, x1, y1;
    // Tests a square of the given side centred on `c`; merely touching edges does not count as
    // meeting.
    bool Meets(Vec2 c, float side) const {
        return c.x + side / 2 > x0 && c.x - side / 2 < x1 && c.y + side / 2 > y0 && c.y - side / 2 < y1;
    }
};

// Where `w` lies on a canvas of half extents `half`, from its centre, y up, as the layout places it
// (an object's place is its first widget's).
Box CanvasBox(const Widget& w, Vec2 half) {
    std::vector<const RectLayout*> chain{&w.rect};
    for (const Object* o = w.object().parent(); o; o = o->parent())
        if (const Widget* p = o->GetComponent<Widget>()) chain.push_back(&p->rect);
    Box b{-half.x, -half.y, half.x, half.y};
    // The chain was gathered from the widget upward, so it is walked backwards: a parent's box
    // must be known before a child's anchors can be resolved in it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectLayout& r = **it;
        auto axis = [](float lo, float hi, float aMin, float aMax, float pivot, float pos, float size,
                       float& outLo, float& outHi) {
            // The anchors pick a stretch of the parent, `size` is added to its length, and the
            // pivot sets which point of the result `pos` moves. In a parent from -640 to 640,
            // anchors and pivot at 1, pos -20 and size 100 give 520 to 620.
            const float a0 = lo + (hi - lo) * aMin, a1 = lo + (hi - lo) * aMax, span = a1 - a0 + size;
            outLo = a0 + (a1 - a0) * pivot + pos - span * pivot;
            outHi = outLo + span;
        };
        Box next{};
        axis(b.x0, b.x1, r.anchorMin.x, r.anchorMax.x, r.pivot.x, r.position.x, r.size.x, next.x0, next.x1);
        axis(b.y0, b.y1, r.anchorMin.y, r.anchorMax.y, r.pivot.y, r.position.y, r.size.y, next.y0, next.y1);
        b = next;
    }
    return b;
}

}  // namespace

void ScreenIndicators::LateUpdate() {
    shown_.clear();
    Object* eye = view.Get();
    const Camera* camera = eye ? eye->GetComponent<Camera>() : nullptr;
    const DeviceState& device = engine().device;
    const int canvasHeight = device.screenHeight - device.canvasTop - device.canvasBottom;
    // The sizes are divisors further down, so a window with no area must not get past here.
    if (camera && device.drawn && device.screenWidth > 0 && canvasHeight > 0) {
        const float w = static_cast<float>(device.screenWidth), h = static_cast<float>(device.screenHeight);
        // The smaller ratio wins, so the reference area fits whole and the longer side gains room:
        // 2400 × 1080 gives 1.5, hence half extents of 800 × 360 for the full window.
        const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
        // The view fills the window, the canvas what the banner leaves of it: `lift` takes a point from
        // the window's centre to the canvas's.
        const Vec2 window{w / scale / 2, h / scale / 2};
        const Vec2 half{window.x, static_cast<float>(canvasHeight) / scale / 2};
        const float lift = static_cast<float>(device.canvasTop - device.canvasBottom) / scale / 2;
        const Vec2 inner{half.x - edgeMargin, half.y - edgeMargin};
        std::vector<Box> clear;
        for (const auto& handle : keepClear)
            if (const Widget* k = handle.Get(); k && k->isActiveAndEnabled()) {
                Box b = CanvasBox(*k, half);
                b = {b.x0 - clearGap, b.y0 - clearGap, b.x1 + clearGap, b.y1 + clearGap};
                clear.push_back(b);
            }
        // On the edge of a rectangle inset by the margin, along the way to `at` from the centre, drawn in
        // from there as far as it takes the arrow and the icon inside it to clear the HUD's controls.
        auto edge = [&](const NavigationElement* e, Vec2 at, bool warning) {
            // The side reached first sets the factor; an axis with almost no travel yields
            // INFINITY and drops out of the minimum. With an inner rectangle of 594 × 314, the way
            // (100, -50) gives min(5.94, 6.28) and lands at (594, -297).
            const float fit = std::min(std::fabs(at.x) > 1e-6f ? inner.x / std::fabs(at.x) : INFINITY,
                                       std::fabs(at.y) > 1e-6f ? inner.y / std::fabs(at.y) : INFINITY);
            const float angle = std::atan2(at.x, at.y) / kDeg2Rad;  // clockwise from up
            // Masking with 7 folds the negative angles of the left half into 0 to 7: -45 degrees
            // is -1, which becomes 7, up and left.
            const int octant = static_cast<int>(std::lround(angle / 45)) & 7;
            Vec2 p{at.x * fit, at.y * fit};
            // Steps inward by 2 percent of the way at a time. If nothing clears by about a fifth
            // of the way from the centre, the last place tried is used, so an arrow is still
            // shown. The direction stays the same throughout, and so does the octant.
            for (float k = 1; k > 0.2f; k -= 0.02f) {
                p = {at.x * fit * k, at.y * fit * k};
                const Vec2 in = BadgeAt(p);
                if (std::none_of(clear.begin(), clear.end(), [&](const Box& b) {
                        return b.Meets(p, arrowSize) || (e && b.Meets(in, badgeSize));
                    }))
                    break;
            }
            shown_.push_back({e, false, p, octant, warning});
        };
        for (const auto& handle : elements_) {
            const NavigationElement* e = handle.Get();
            if (!e || !e->shown() || !(e->indicator.onScreenIcon || e->indicator.offScreenIcon)) continue;
            const Vec3 where = e->object().position();
            // Measured to the element's object itself, not to the raised point its marker stands
            // over.
            if (Distance(where, eye->position()) > maxDistance) continue;
            Vec2 at;
            const bool ahead =
                Project(*eye, camera->fieldOfViewDeg, w / h, window, where + Vec3{0, markerHeight, 0}, at);
            if (ahead) at.y -= lift;
            if (ahead && std::fabs(at.x) <= half.x && std::fabs(at.y) <= half.y) {
                shown_.push_back({e, true, at, 0});
                continue;
            }
            // A big animal close by is in view though the point over it is not: its marker keeps to the
            // screen above it rather than an arrow pointing away from what the player is looking at.
            Vec2 body;
            // A second projection, of the object's own position without `markerHeight`, decides
            // whether the animal is in view.
            if (Project(*eye, camera->fieldOfViewDeg, w / h, window, where, body)) {
                body.y -= lift;
                if (std::fabs(body.x) <= half.x && std::fabs(body.y) <= half.y) {
                    const float m = markerSize / 2;
                    // Half a marker is kept back from the edges so the whole icon shows: on a 640
                    // × 360 half canvas with size 30, x stays within ±625 and y is 345.
                    shown_.push_back({e, true, {std::clamp(at.x, m - half.x, half.x - m), half.y - m}, 0});
                    continue;
                }
            }
            edge(e, at, false);
        }
        const double now = engine().time.unscaledTime;
        std::erase_if(warnings_, [now](const Warning& w) { return w.until <= now; });
        for (const Warning& warning : warnings_) {
            Vec2 at;
            if (Project(*eye, camera->fieldOfViewDeg, w / h, window, warning.from, at)) at.y -= lift;
            // A warning has no element, hence no badge, and it gets an edge arrow even when its
            // source is in plain view.
            edge(nullptr, at, true);
        }
    }
    std::size_t used = 0;
    for (const Shown& s : shown_) {
        // Warnings carry a null element, so this test must come before the indicator is read.
        if (!s.onScreen && s.element) {
            // The arrow says which way, the element's own icon just inside it what lies there.
            const NavigationElement::Indicator& ind = s.element->indicator;
            Image& badge = Icon(used++);
            badge.sprite = ind.offScreenIcon ? ind.offScreenIcon : ind.onScreenIcon;
            badge.color = ind.iconColor;
            badge.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, BadgeAt(s.at), {badgeSize, badgeSize}};
            badge.object().SetActive(true);
        }
        Image& icon = Icon(used++);
        if (s.onScreen) {
            const NavigationElement::Indicator& ind = s.element->indicator;
            icon.sprite = ind.onScreenIcon ? ind.onScreenIcon : ind.offScreenIcon;
        } else {
            // Built once and shared by every arrow from then on; each sprite carries just its
            // name.
            static const auto arrows = [] {
                std::array<std::shared_ptr<const Sprite>, 8> made;
                for (int o = 0; o < 8; ++o) {
                    auto arrow = std::make_shared<Sprite>();
                    arrow->name = ArrowSprite(o);
                    made[static_cast<std::size_t>(o)] = std::move(arrow);
                }
                return made;
            }();
            icon.sprite = arrows[static_cast<std::size_t>(s.octant)];
        }
        // The warning flag is tested first because a warning has no element to take a colour from.
        icon.color = s.warning ? warningColor : s.element->indicator.iconColor;
        const float size = s.onScreen ? markerSize : arrowSize;
        icon.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, s.at, {size, size}};
        icon.object().SetActive(true);
    }
    // Slots left over from a busier frame are switched off rather than destroyed, ready for reuse.
    for (std::size_t i = used; i < icons_.size(); ++i)
        if (Image* m = icons_[i].Get()) m->object().SetActive(false);
}

}  // namespace fw
