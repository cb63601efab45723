#include "screens/PageSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/TouchInput.h"

float PageSnap::ValueOf(int page) const { return pages > 1 ? static_cast<float>(page) / (pages - 1) : 0; }

int PageSnap::NearestPage(float value) const {
    return std::clamp(static_cast<int>(std::lround(value * static_cast<float>(pages - 1))), 0,
                      std::max(pages - 1, 0));
}

void PageSnap::Turn(int by) { page_ = std::clamp(page_ + by, 0, std::max(pages - 1, 0)); }

void PageSnap::FollowFocus() {
    fw::Component* focus = engine().input.focus.Get();
    if (focus == focusSeen_.Get()) return;  // only a move of the focus turns the page, not a wheel after it
    focusSeen_ = focus ? focus->HandleTo<fw::Component>() : fw::Handle<fw::Component>{};
    for (std::size_t i = 0; focus && i < items.size(); ++i)
        if (items[i].Get() == &focus->object()) {
            page_ = std::clamp(static_cast<int>(i) / std::max(itemsPerPage, 1), 0, std::max(pages - 1, 0));
            return;
        }
}

void PageSnap::Update() {
    fw::Scrollbar* b = bar.Get();
    if (!b) return;
    // Set from outside since this component last moved it (or before its first frame): that is where
    // the list stands now.
    if (!dragging_ && (placed_ < 0 || std::fabs(b->value() - placed_) > 1e-4f))
        page_ = NearestPage(b->value());

    // Wheel: up shows the page before, down the page after.
    const float scroll = engine().input.command().scroll;
    if (scroll != 0) Turn(scroll > 0 ? -1 : 1);
    FollowFocus();

    fw::TouchInput& touches = fw::Touches();
    if (touches.touchCount() > 0) {
        const fw::Touch t = touches.GetTouch(0);
        if (!dragging_ && t.phase != fw::TouchPhase::Ended && t.phase != fw::TouchPhase::Canceled) {
            dragging_ = true;
            dragFrom_ = b->value();
            swipeFrom_ = swipeTo_ = t.position.x;
        }
        if (dragging_) swipeTo_ = t.position.x;
        if (dragging_ && (t.phase == fw::TouchPhase::Ended || t.phase == fw::TouchPhase::Canceled)) {
            dragging_ = false;
            if (std::fabs(b->value() - dragFrom_) > 1e-4f)
                page_ = NearestPage(b->value());  // the bar itself was dragged
            else if (const float dx = swipeTo_ - swipeFrom_; std::fabs(dx) >= swipePixels)
                Turn(dx < 0 ? 1 : -1);  // a swipe to the left brings the next page in
        }
    } else if (dragging_) {
        dragging_ = false;  // the front lost the touch without its end
        page_ = NearestPage(b->value());
    }
    if (dragging_) return;  // the finger has the bar

    const float target = ValueOf(page_);
    const float dt = engine().time.unscaledDeltaTime;
    float v = b->value() + (target - b->value()) * std::min(1.0f, glidePerSecond * dt);
    if (std::fabs(target - v) < 0.002f) v = target;
    b->SetValue(v);
    placed_ = b->value();
}
