/*
 * Redraws the radar each frame from a list of elements gathered earlier. LateUpdate finds the
 * player, turns each element's ground offset into disc pixels along the heading, and fills a
 * growing pool of marker images from the front, hiding those left over.
 */
#include "hunt/MinimapRadar.h"

#include "engine/Engine.h"

namespace fw {

void MinimapRadar::Start() {
    if (!settings)
        if (auto* s = GetComponent<MinimapSettings>()) settings = s->HandleTo<MinimapSettings>();
    if (!disc)
        if (auto* d = GetComponent<Image>()) disc = d->HandleTo<Image>();
    Refresh();
}

void MinimapRadar::Refresh() { elements_ = NavigationElement::All(engine()); }

// Creates markers up to index `i` and keeps them for reuse; `markerSize` is read only at creation.
Image& MinimapRadar::Marker(std::size_t i) {
    while (markers_.size() <= i) {
        Object& o = engine().CreateObject("Marker" + std::to_string(markers_.size()), &object());
        Image& image = o.AddComponent<Image>();
        image.rect.size = {markerSize, markerSize};
        markers_.push_back(image.HandleTo<Image>());
    }
    return *markers_[i];
}

void MinimapRadar::LateUpdate() {
    if (!engine().device.drawn) return;  // markers are only ever looked at
    const MinimapSettings* s = settings.Get();
    const Image* face = disc.Get();
    Object* player = player_.Get();
    if (!player || !player->activeInHierarchy() || player->tag != playerTag) {
        player = engine().FindWithTag(playerTag);
        player_ = player ? player->GetHandle() : ObjectHandle();
    }
    std::size_t used = 0;
    // When something is missing `used` stays 0, so the loop at the end hides all markers. The
    // radius check also guards the division.
    if (s && face && player && s->radarRadius > 0) {
        // A disc 200 wide with zoom 1 and radius 50 gives 100 / 50 = 2 pixels per metre, so an
        // element 10 m ahead sits 20 above the centre.
        const float scale = face->rect.size.x / 2 * s->radarZoom / s->radarRadius;  // pixels per metre
        Vec3 forward{0, 0, 1};
        if (Object* eye = view.Get(); eye || s->rotateWithPlayer) {
            Vec3 f = eye ? eye->forward() : player->forward();
            f.y = 0;
            // A view looking straight down has no heading on the ground; +z then stays up, as
            // normalizing a near-zero vector would give nonsense.
            if (f.SqrLength() > 1e-8f) forward = f.Normalized();
        }
        const Vec3 right = Cross({0, 1, 0}, forward);
        const Vec3 centre = player->position();
        for (const auto& handle : elements_) {
            const NavigationElement* e = handle.Get();
            if (!e || !e->shown() || &e->object() == player) continue;
            Vec3 d = e->object().position() - centre;
            d.y = 0;
            if (d.Length() > s->radarRadius) continue;
            // A slot is used up only by an element that passed the checks, so shown markers stay
            // packed at the front in gathered order.
            Image& marker = Marker(used++);
            marker.sprite = e->radar.icon;
            marker.color = e->radar.iconColor;
            marker.rect.position = {Dot(d, right) * scale, Dot(d, forward) * scale};
            marker.object().SetActive(true);
        }
    }
    for (std::size_t i = used; i < markers_.size(); ++i)
        if (Image* m = markers_[i].Get()) m->object().SetActive(false);
}

std::vector<const Image*> MinimapRadar::shownMarkers() const {
    std::vector<const Image*> shown;
    for (const auto& m : markers_)
        if (const Image* image = m.Get(); image && image->object().activeSelf()) shown.push_back(image);
    return shown;
}

}  // namespace fw
