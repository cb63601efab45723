/*
 * Flattens the object tree into a list of widgets with window rectangles in paint order, and
 * answers pointer queries from that list. World canvases and screen layers are gathered apart
 * during the walk and joined at the end, with the world first. PointerTarget reads the list
 * backwards, so what is painted last is hit first.
 */
#include "platform/desktop/UiLayout.h"

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/desktop/CameraView.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/WorldCanvas.h"

namespace fw {
namespace {

// A rectangle in layout space: widget pixels, y up, measured from the canvas origin.
struct LayoutRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Anchors are shares of the parent, and size is added to the span between them. In a parent of
// 800, anchors and pivot of 0.5 with size 200 and position 10 start at 310; anchors 0 and 1 with
// size -20 and position 0 stretch from 10 to 790.
LayoutRect Place(const RectLayout& r, const LayoutRect& parent) {
    auto axis = [](float pMin, float pSize, float aMin, float aMax, float pivot, float pos, float size, float& outMin,
                   float& outSize) {
        float a0 = pMin + pSize * aMin, a1 = pMin + pSize * aMax;
        outSize = (a1 - a0) + size;
        outMin = a0 + (a1 - a0) * pivot + pos - outSize * pivot;
    };
    LayoutRect out;
    axis(parent.x, parent.w, r.anchorMin.x, r.anchorMax.x, r.pivot.x, r.position.x, r.size.x, out.x, out.w);
    axis(parent.y, parent.h, r.anchorMin.y, r.anchorMax.y, r.pivot.y, r.position.y, r.size.y, out.y, out.h);
    return out;
}

// How a layout space maps onto the window: `origin` is where layout (0, 0) lands.
struct Space {
    Vec2 origin;
    float scale;
    bool hittable;
    // Window y grows downwards, so the top edge comes from y + h: with the origin at 600 and scale
    // 1, y 10 and height 50 land at 540.
    ScreenRect ToScreen(const LayoutRect& r) const {
        return {origin.x + r.x * scale, origin.y - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }
};

class Layout {
public:
    Layout(const CameraView& view, std::vector<PlacedWidget>& out) : view_(view), out_(out) {}

    void Root(const Object& root) {
        float s = CanvasScale(view_.width, view_.height);
        // The canvas origin is the window's lower left corner.
        Visit(root, {0, 0, view_.width / s, view_.height / s}, {{0, view_.height}, s, true}, layers_[0]);
    }
    // Must follow the last Root call; the map yields layers by rising sorting order.
    void Finish() {
        out_.insert(out_.end(), world_.begin(), world_.end());
        for (auto& [order, list] : layers_) out_.insert(out_.end(), list.begin(), list.end());
    }

private:
    void Visit(const Object& o, LayoutRect parent, Space space, std::vector<PlacedWidget>& into) {
        // An inactive object hides its whole subtree.
        if (!o.activeInHierarchy() || o.IsDestroyed()) return;
        std::vector<PlacedWidget>* list = &into;
        if (auto* canvas = o.GetComponent<WorldCanvas>(); canvas && canvas->isActiveAndEnabled()) {
            Vec3 v = view_.ToView(o.position());
            if (v.z < view_.nearClip) return;  // behind the eye: nothing of it shows
            float ppm = std::max(canvas->pixelsPerMetre, 1e-3f);
            // At 100 window pixels per metre and 50 canvas pixels per metre the scale is 2.
            // Without a world camera the canvas is drawn but ignores the pointer.
            space = {view_.Project(v), view_.PixelsPerMetre(v.z) / ppm, canvas->worldCamera.IsValid()};
            // A parent of zero size makes anchors meet at the object's projected point.
            parent = {};
            list = &world_;
        } else if (auto* layer = o.GetComponent<UiLayer>(); layer && layer->isActiveAndEnabled() && list != &world_) {
            // Layers inside a world canvas stay in the world list.
            list = &layers_[layer->sortingOrder];
        }
        std::vector<Widget*> widgets = o.GetComponents<Widget>();
        LayoutRect own = parent;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            LayoutRect r = Place(widgets[i]->rect, parent);
            // Children are placed in the first widget's rectangle, even if that widget is
            // disabled.
            if (i == 0) own = r;
            if (widgets[i]->isActiveAndEnabled())
                list->push_back({widgets[i], space.ToScreen(r), space.scale, space.hittable});
        }
        for (auto& child : o.children()) Visit(*child, own, space, *list);
    }

    const CameraView& view_;
    std::vector<PlacedWidget>& out_;
    std::vector<PlacedWidget> world_;
    std::map<int, std::vector<PlacedWidget>> layers_;  // the screen canvas by sorting order
};

Widget* Actionable(Object& o) {
    for (Widget* w : o.GetComponents<Widget>())
        if (dynamic_cast<Button*>(w) || dynamic_cast<Slider*>(w) || dynamic_cast<Scrollbar*>(w) ||
            dynamic_cast<InputField*>(w))
            return w;
    return nullptr;
}

}  // namespace

float CanvasScale(float windowWidth, float windowHeight) {
    // The smaller ratio keeps the whole reference area inside the window.
    float s = std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight);
    // Root divides by this, so it must not reach 0.
    return s > 1e-4f ? s : 1e-4f;
}

void LayoutWidgets(const Engine& engine, const CameraView& view, std::vector<PlacedWidget>& out) {
    out.clear();
    Layout layout(view, out);
    for (auto& root : engine.roots()) layout.Root(*root);
    layout.Finish();
}

// Texts let the pointer through to what lies behind them.
Widget* PointerTarget(const std::vector<PlacedWidget>& placed, Vec2 point) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->hittable || !it->rect.Contains(point) || dynamic_cast<Text*>(it->widget)) continue;
        for (Object* o = &it->widget->object(); o; o = o->parent())
            if (Widget* w = Actionable(*o)) return w;
        // The topmost hit blocks everything below it, even when neither it nor a parent can be
        // acted on.
        return nullptr;
    }
    return nullptr;
}

const PlacedWidget* FindPlaced(const std::vector<PlacedWidget>& placed, const Widget* widget) {
    for (auto& p : placed)
        if (p.widget == widget) return &p;
    return nullptr;
}

}  // namespace fw
