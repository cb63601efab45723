#include "hunt/ScreenIndicators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace fw {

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
    if (at.x * at.x + at.y * at.y < 1e-6f) at = {0, -1};
    return false;
}

std::string ScreenIndicators::ArrowSprite(int octant) { return "icon_edge" + std::to_string(octant & 7); }

void ScreenIndicators::Start() { Refresh(); }

void ScreenIndicators::WarnAll(Engine& engine, Vec3 from) {
    for (ScreenIndicators* s : engine.registries.Of<ScreenIndicators>()) s->Warn(from);
}

void ScreenIndicators::Warn(Vec3 from) {
    warnings_.push_back({from, engine().time.unscaledTime + warningSeconds});
}

void ScreenIndicators::Refresh() { elements_ = NavigationElement::All(engine()); }

Image& ScreenIndicators::Icon(std::size_t i) {
    while (icons_.size() <= i) {
        Image& image = engine()
                           .CreateObject("Indicator" + std::to_string(icons_.size()), &object())
                           .AddComponent<Image>();
        icons_.push_back(image.HandleTo<Image>());
    }
    return *icons_[i];
}

void ScreenIndicators::LateUpdate() {
    shown_.clear();
    Object* eye = view.Get();
    const Camera* camera = eye ? eye->GetComponent<Camera>() : nullptr;
    const DeviceState& device = engine().device;
    if (camera && device.drawn && device.screenWidth > 0 && device.screenHeight > 0) {
        const float w = static_cast<float>(device.screenWidth), h = static_cast<float>(device.screenHeight);
        const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
        const Vec2 half{w / scale / 2, h / scale / 2};
        const Vec2 inner{half.x - edgeMargin, half.y - edgeMargin};
        // On the edge of a rectangle inset by the margin, along the way to `at` from the centre.
        auto edge = [&](const NavigationElement* e, Vec2 at, bool warning) {
            const float fit = std::min(std::fabs(at.x) > 1e-6f ? inner.x / std::fabs(at.x) : INFINITY,
                                       std::fabs(at.y) > 1e-6f ? inner.y / std::fabs(at.y) : INFINITY);
            const float angle = std::atan2(at.x, at.y) / kDeg2Rad;  // clockwise from up
            const int octant = static_cast<int>(std::lround(angle / 45)) & 7;
            shown_.push_back({e, false, {at.x * fit, at.y * fit}, octant, warning});
        };
        for (const auto& handle : elements_) {
            const NavigationElement* e = handle.Get();
            if (!e || !e->shown() || !(e->indicator.onScreenIcon || e->indicator.offScreenIcon)) continue;
            const Vec3 where = e->object().position();
            if (Distance(where, eye->position()) > maxDistance) continue;
            Vec2 at;
            const bool ahead =
                Project(*eye, camera->fieldOfViewDeg, w / h, half, where + Vec3{0, markerHeight, 0}, at);
            if (ahead && std::fabs(at.x) <= half.x && std::fabs(at.y) <= half.y) {
                shown_.push_back({e, true, at, 0});
                continue;
            }
            edge(e, at, false);
        }
        const double now = engine().time.unscaledTime;
        std::erase_if(warnings_, [now](const Warning& w) { return w.until <= now; });
        for (const Warning& warning : warnings_) {
            Vec2 at;
            Project(*eye, camera->fieldOfViewDeg, w / h, half, warning.from, at);
            edge(nullptr, at, true);
        }
    }
    std::size_t used = 0;
    for (const Shown& s : shown_) {
        if (!s.onScreen && s.element) {
            // The arrow says which way, the element's own icon just inside it what lies there.
            const NavigationElement::Indicator& ind = s.element->indicator;
            const float len = std::sqrt(s.at.x * s.at.x + s.at.y * s.at.y);
            const float in = (arrowSize + badgeSize) * 0.5f;
            Image& badge = Icon(used++);
            badge.sprite = ind.offScreenIcon ? ind.offScreenIcon : ind.onScreenIcon;
            badge.color = ind.iconColor;
            const Vec2 at = len > in ? Vec2{s.at.x * (1 - in / len), s.at.y * (1 - in / len)} : s.at;
            badge.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {badgeSize, badgeSize}};
            badge.object().SetActive(true);
        }
        Image& icon = Icon(used++);
        if (s.onScreen) {
            const NavigationElement::Indicator& ind = s.element->indicator;
            icon.sprite = ind.onScreenIcon ? ind.onScreenIcon : ind.offScreenIcon;
        } else {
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
        icon.color = s.warning ? warningColor : s.element->indicator.iconColor;
        const float size = s.onScreen ? markerSize : arrowSize;
        icon.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, s.at, {size, size}};
        icon.object().SetActive(true);
    }
    for (std::size_t i = used; i < icons_.size(); ++i)
        if (Image* m = icons_[i].Get()) m->object().SetActive(false);
}

}  // namespace fw
