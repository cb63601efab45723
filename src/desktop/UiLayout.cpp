#include "desktop/UiLayout.h"

#include <algorithm>
#include <map>

#include "desktop/CameraView.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/WorldCanvas.h"

namespace fw {
namespace {

// A rectangle in layout space: widget pixels, y up, measured from the canvas origin.
struct LayoutRect {
    float x = 0, y = 0, w = 0, h = 0;
};

LayoutRect Place(const RectLayout& r, const LayoutRect& parent) {
    auto axis = [](float pMin, float pSize, float aMin, float aMax, float pivot, float pos, float size,
                   float& outMin, float& outSize) {
        float a0 = pMin + pSize * aMin, a1 = pMin + pSize * aMax;
        outSize = (a1 - a0) + size;
        outMin = a0 + (a1 - a0) * pivot + pos - outSize * pivot;
    };
    LayoutRect out;
    axis(parent.x, parent.w, r.anchorMin.x, r.anchorMax.x, r.pivot.x, r.position.x, r.size.x, out.x, out.w);
    axis(parent.y, parent.h, r.anchorMin.y, r.anchorMax.y, r.pivot.y, r.position.y, r.size.y, out.y, out.h);
    return out;
}

Widget* Actionable(const Object& o) {
    for (Widget* w : o.GetComponents<Widget>())
        if (dynamic_cast<Button*>(w) || dynamic_cast<Slider*>(w) || dynamic_cast<Scrollbar*>(w) ||
            dynamic_cast<InputField*>(w) || dynamic_cast<StickPad*>(w))
            return w;
    return nullptr;
}

bool Unplaced(const RectLayout& r) {
    const RectLayout d;
    auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    return same(r.anchorMin, d.anchorMin) && same(r.anchorMax, d.anchorMax) && same(r.pivot, d.pivot) &&
           same(r.position, d.position) && same(r.size, d.size);
}

// The objects under `o` that lay out against it: widget-carrying descendants reached through objects
// without widgets. Counts those whose own layout is unset and that take a band (controls only when
// `withControls`).
int UnplacedSlots(const Object& o, bool withControls) {
    int n = 0;
    for (auto& child : o.children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed() || child->widgetsInSubtree() == 0) continue;
        if (Widget* w = child->GetComponent<Widget>())
            n += Unplaced(w->rect) && (withControls || !Actionable(*child));
        else
            n += UnplacedSlots(*child, withControls);
    }
    return n;
}

// The screen canvas's grid for widgets without a layout. `squeeze` (0..1] shortens the rows so that
// a grid taller than the canvas still fits on it.
class Grid {
public:
    Grid(float canvasWidth, float canvasHeight, float squeeze)
        : width_(canvasWidth),
          top_(canvasHeight),
          cellH_(kGridCellHeight * squeeze),
          gapH_(kGridMargin * squeeze) {}
    LayoutRect Next(const Object* group) {
        if (group != group_ && column_ > 0) NewRow();
        group_ = group;
        float x = kGridMargin + static_cast<float>(column_) * (kGridCellWidth + kGridMargin);
        if (column_ > 0 && x + kGridCellWidth > width_) {
            NewRow();
            x = kGridMargin;
        }
        ++column_;
        used_ = true;
        float y = top_ - gapH_ - static_cast<float>(row_ + 1) * cellH_ - static_cast<float>(row_) * gapH_;
        return {x, y, kGridCellWidth, cellH_};
    }
    int rows() const { return used_ ? row_ + 1 : 0; }

private:
    void NewRow() {
        ++row_;
        column_ = 0;
    }
    float width_, top_, cellH_, gapH_;
    int row_ = 0, column_ = 0;
    bool used_ = false;
    const Object* group_ = nullptr;
};

// Equal bands of a widget parent, top to bottom, for its children without a layout: labels and
// pictures always; controls only in a parent that was laid out (others put them on the grid).
struct Bands {
    LayoutRect parent;
    bool withControls;
    int count = 0;
    int next = 0;
    LayoutRect Take() {
        float h = parent.h / static_cast<float>(std::max(count, 1));
        LayoutRect r{parent.x, parent.y + parent.h - h * static_cast<float>(next + 1), parent.w, h};
        ++next;
        return r;
    }
};

// Which widgets share rows of the grid: those of one panel (an object just under a root), or, for the
// objects at the top, those of one root.
const Object* GridGroup(const Object& o) {
    const Object* top = &o;
    int depth = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++depth;
    if (depth < 2) return o.parent();
    while (depth-- > 1) top = top->parent();
    return top;
}

// How a layout space maps onto the window: `origin` is where layout (0, 0) lands.
struct Space {
    Vec2 origin;
    float scale;
    bool hittable;
    ScreenRect ToScreen(const LayoutRect& r) const {
        return {origin.x + r.x * scale, origin.y - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }
};

class Layout {
public:
    Layout(const CameraView& view, const ScreenRect& area, std::vector<PlacedWidget>& out, float squeeze = 1)
        : view_(view),
          area_(area),
          out_(out),
          scale_(CanvasScale(area.w, area.h)),
          grid_(Canvas().w, Canvas().h, squeeze) {}

    // How much the grid's rows must shrink to fit the canvas, after a pass over every root. Only the
    // shown widgets' cells shrink, so without one on the grid nothing does.
    float Squeeze() {
        if (!gridShown_) return 1;
        Settle();
        float needed = static_cast<float>(grid_.rows()) * (kGridCellHeight + kGridMargin) + kGridMargin;
        return needed > Canvas().h ? Canvas().h / needed : 1.0f;
    }

    void Root(const Object& root) {
        Visit(root, Canvas(), {{area_.x, area_.y + area_.h}, scale_, true}, nullptr, layers_[0]);
    }
    void Finish() {
        out_.insert(out_.end(), world_.begin(), world_.end());
        for (auto& [order, list] : layers_) out_.insert(out_.end(), list.begin(), list.end());
    }

private:
    LayoutRect Canvas() const { return {0, 0, area_.w / scale_, area_.h / scale_}; }

    // `bands` share out the parent widget's rectangle; null on a canvas.
    void Visit(const Object& o, LayoutRect parent, Space space, Bands* bands,
               std::vector<PlacedWidget>& into) {
        if (o.IsDestroyed() || o.widgetsInSubtree() == 0) return;  // nothing below to place
        // Hidden objects still hold their grid cells, so that a panel opening moves nothing else.
        const bool shown = o.activeInHierarchy();
        std::vector<PlacedWidget>* list = &into;
        bool onScreen = list != &world_;
        if (!shown) {
            // What it holds matters only once a shown widget takes a cell after it.
            if (onScreen) pending_.push_back({&o, bands != nullptr, bands && bands->withControls});
            return;
        }
        if (auto* canvas = o.GetComponent<WorldCanvas>()) {
            if (!canvas->isActiveAndEnabled()) return;
            Vec3 v = view_.ToView(o.position());
            if (v.z < view_.nearClip) return;  // behind the eye: nothing of it shows
            if (canvas->maxDistance > 0 && v.Length() > canvas->maxDistance) return;
            float ppm = std::max(canvas->pixelsPerMetre, 1e-3f);
            const float scale =
                canvas->screenScale > 0 ? scale_ * canvas->screenScale : view_.PixelsPerMetre(v.z) / ppm;
            space = {view_.Project(v), scale, canvas->worldCamera.IsValid()};
            parent = {};
            bands = nullptr;
            list = &world_;
            onScreen = false;
        } else if (auto* layer = o.GetComponent<UiLayer>();
                   layer && layer->isActiveAndEnabled() && onScreen) {
            list = &layers_[layer->sortingOrder];
        }
        std::vector<Widget*> widgets = o.GetComponents<Widget>();
        if (widgets.empty()) {
            for (auto& child : o.children()) Visit(*child, parent, space, bands, *list);
            return;
        }
        // The object's place: its first widget's layout, or the fallback when that was never set.
        LayoutRect own = Place(widgets[0]->rect, parent);
        const bool unplaced = Unplaced(widgets[0]->rect);
        const bool control = Actionable(o) != nullptr;
        if (unplaced && bands && (bands->withControls || !control)) {
            own = bands->Take();  // bands are shared among the shown only
        } else if (unplaced && onScreen) {
            Settle();
            gridShown_ = true;
            own = grid_.Next(GridGroup(o));
        }
        for (Widget* w : widgets) {
            LayoutRect r = unplaced && Unplaced(w->rect) ? own : Place(w->rect, parent);
            if (w->isActiveAndEnabled()) list->push_back({w, space.ToScreen(r), space.scale, space.hittable});
        }
        Bands inner{own, !unplaced, UnplacedSlots(o, !unplaced)};
        for (auto& child : o.children()) Visit(*child, own, space, &inner, *list);
    }

    // A hidden subtree on the screen canvas places nothing, but its widgets without a layout keep the
    // grid cells Visit would give them. `banded`: inside a widget parent, sharing out controls when
    // `withControls`.
    void Reserve(const Object& o, bool banded, bool withControls) {
        if (o.IsDestroyed() || o.widgetsInSubtree() == 0) return;
        const Widget* first = o.firstWidget();
        if (first && o.children().empty() && !Unplaced(first->rect)) return;  // a laid-out leaf
        if (o.GetComponent<WorldCanvas>()) return;
        if (!first) {
            for (auto& child : o.children()) Reserve(*child, banded, withControls);
            return;
        }
        const bool unplaced = Unplaced(first->rect);
        if (unplaced && !(banded && (withControls || !Actionable(o)))) grid_.Next(GridGroup(o));
        for (auto& child : o.children()) Reserve(*child, true, !unplaced);
    }
    // Takes the cells of the hidden subtrees met so far, in the order met.
    void Settle() {
        for (const Pending& p : pending_) Reserve(*p.object, p.banded, p.withControls);
        pending_.clear();
    }

    struct Pending {
        const Object* object;
        bool banded, withControls;
    };
    std::vector<Pending> pending_;
    bool gridShown_ = false;  // a shown widget took a grid cell

    const CameraView& view_;
    ScreenRect area_;
    std::vector<PlacedWidget>& out_;
    float scale_;
    Grid grid_;
    std::vector<PlacedWidget> world_;
    std::map<int, std::vector<PlacedWidget>> layers_;  // the screen canvas by sorting order
};

}  // namespace

float CanvasScale(float windowWidth, float windowHeight) {
    float s = std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight);
    return s > 1e-4f ? s : 1e-4f;
}

void LayoutWidgets(const Engine& engine, const CameraView& view, std::vector<PlacedWidget>& out) {
    LayoutWidgets(engine, view, {0, 0, view.width, view.height}, out);
}

void LayoutWidgets(const Engine& engine, const CameraView& view, const ScreenRect& screenArea,
                   std::vector<PlacedWidget>& out) {
    out.clear();
    // Only shown widgets are placed; hidden ones matter only for the cells they hold among shown ones.
    if (engine.registries.Of<Widget>().size() == 0) return;
    Layout measure(view, screenArea, out);
    for (auto& root : engine.roots()) measure.Root(*root);
    const float squeeze = measure.Squeeze();
    if (squeeze >= 1) {
        measure.Finish();
        return;
    }
    Layout layout(view, screenArea, out, squeeze);
    for (auto& root : engine.roots()) layout.Root(*root);
    layout.Finish();
}

Widget* PointerTarget(const std::vector<PlacedWidget>& placed, Vec2 point) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->hittable || !it->rect.Contains(point) || dynamic_cast<Text*>(it->widget)) continue;
        for (Object* o = &it->widget->object(); o; o = o->parent())
            if (Widget* w = Actionable(*o)) return w;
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
