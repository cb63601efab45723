// The painter's motion: pop-ups opening and counters counting up, in the picture only.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "desktop/ui/UiPainter.h"
#include "engine/ui/Text.h"

namespace fw::ui {
namespace {

constexpr double kOpenSeconds = 0.18;  // a pop-up's scale and fade in
constexpr double kCountSeconds = 0.6;  // a counter's count up
constexpr float kOpenFromScale = 0.9f;

double EaseOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

}  // namespace

void UiPainter::AnimateOpening(const Object* root, std::size_t vertex, std::size_t index) {
    if (!root) return;
    auto [at, fresh] = openings_.try_emplace(root);
    Opening& o = at->second;
    if (fresh) o.since = painted_ ? now_ : now_ - kOpenSeconds;  // what the first frame holds is open
    o.seen = true;
    const double t = (now_ - o.since) / kOpenSeconds;
    if (t >= 1) return;
    // A pop-up that covers the whole window hides a load behind it: it shows at once.
    if (out_->coversWindow() && out_->coverIndex() >= index) return;
    const float k = static_cast<float>(EaseOut(t));
    const Vec2 centre{out_->width() * 0.5f, out_->height() * 0.5f};
    out_->Animate(vertex, index, centre, kOpenFromScale + (1 - kOpenFromScale) * k, k);
}

std::string UiPainter::Counted(const fw::Text& text) {
    const std::string& s = text.text;
    long value = 0;
    const auto r =
        s.size() <= 9 ? std::from_chars(s.data(), s.data() + s.size(), value) : std::from_chars_result{};
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || value < 0) return s;
    auto [at, fresh] = counts_.try_emplace(&text);
    Count& c = at->second;
    auto shown = [&] { return c.from + (c.to - c.from) * EaseOut((now_ - c.since) / kCountSeconds); };
    if (fresh) {
        // A counter first seen shows its number, unless it comes with a pop-up that is opening (a
        // result panel's coins): then it counts up from nothing as the panel opens.
        c.from = c.to = static_cast<double>(value), c.since = now_;
        if (const Object* root = PopupOf(text.object()); root && painted_) {
            const auto open = openings_.find(root);
            if (open == openings_.end() || now_ - open->second.since < kOpenSeconds) c.from = 0;
        }
    } else if (static_cast<double>(value) != c.to) {
        const double at = shown();
        c.from = static_cast<double>(value) > at ? at : static_cast<double>(value);  // down: at once
        c.to = static_cast<double>(value);
        c.since = now_;
    }
    c.seen = true;
    return std::to_string(static_cast<long>(std::lround(shown())));
}

void UiPainter::ForgetUnseen() {
    for (auto it = openings_.begin(); it != openings_.end();)
        it = it->second.seen ? (it->second.seen = false, std::next(it)) : openings_.erase(it);
    for (auto it = counts_.begin(); it != counts_.end();)
        it = it->second.seen ? (it->second.seen = false, std::next(it)) : counts_.erase(it);
}

}  // namespace fw::ui
