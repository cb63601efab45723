// The painter's motion: pop-ups opening, counters counting up and rewards paying, in the picture only.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "desktop/ui/UiIcons.h"
#include "desktop/ui/UiPainter.h"
#include "engine/ui/Text.h"

namespace fw::ui {
namespace {

constexpr double kOpenSeconds = 0.18;  // a pop-up's scale and fade in
constexpr double kCountSeconds = 0.6;  // a counter's count up
constexpr float kOpenFromScale = 0.9f;
constexpr double kCloseSeconds = 0.14;  // a pop-up's scale and fade out, counted from its last frame
constexpr float kCloseToScale = 0.92f;
// A reward's coins leave one after another, each flying for a while; the confetti falls a little longer.
constexpr int kRewardCoins = 10;
constexpr double kCoinGap = 0.06, kCoinFlight = 0.55, kConfettiSeconds = 0.9;
constexpr double kRewardSeconds = std::max(kCoinGap * (kRewardCoins - 1) + kCoinFlight, kConfettiSeconds);
constexpr int kConfetti = 28;
constexpr Color kConfettiColors[] = {
    {1.0f, 0.82f, 0.25f, 1}, {0.45f, 0.86f, 0.42f, 1}, {1, 1, 1, 1}, {1.0f, 0.55f, 0.2f, 1}};

// A fixed scatter in [0, 1): the same pieces fly the same way every time, and the game's random
// numbers are never drawn for a picture.
float Scatter(int i, int k) {
    const double x = std::sin(i * 12.9898 + k * 78.233) * 43758.5453;
    return static_cast<float>(x - std::floor(x));
}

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
    o.last = now_;
    // A pop-up that covers the whole window hides a load behind it: it shows and goes at once.
    const bool cover = out_->coversWindow() && out_->coverIndex() >= index;
    o.run = cover ? UiDrawList::Run{} : out_->Copy(vertex, index);
    const double t = (now_ - o.since) / kOpenSeconds;
    if (t >= 1 || cover) return;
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

void UiPainter::DrawRewards(const std::vector<PlacedWidget>& placed) {
    for (const Reward& r : rewards_) {
        const auto count = counts_.find(r.text);
        if (count == counts_.end() || count->second.to <= count->second.from) continue;  // not paying
        const double t = now_ - count->second.since;
        if (t < 0 || t > kRewardSeconds) continue;
        const Vec2 from{r.rect.x + r.rect.w * 0.5f, r.rect.y + r.rect.h * 0.5f};
        Confetti(from, t, r.scale);
        const Widget* target = r.text->coinsFlyTo.Get();
        const auto to = std::find_if(placed.begin(), placed.end(),
                                     [&](const PlacedWidget& p) { return p.widget == target; });
        if (to == placed.end()) continue;  // the counter is not on screen: no coins to fly to it
        const Vec2 end{to->rect.x + to->rect.w * 0.5f, to->rect.y + to->rect.h * 0.5f};
        for (int i = 0; i < kRewardCoins; ++i) {
            const double u = (t - kCoinGap * i) / kCoinFlight;
            if (u < 0 || u > 1) continue;
            const float e = static_cast<float>(u * u * (3 - 2 * u));
            // Each along its own bow, lifted over the straight line and spread a little sideways.
            const Vec2 bend{(from.x + end.x) * 0.5f + (Scatter(i, 1) - 0.5f) * 160 * r.scale,
                            std::min(from.y, end.y) - (60 + 80 * Scatter(i, 2)) * r.scale};
            const float a = (1 - e) * (1 - e), b = 2 * (1 - e) * e, c = e * e;
            const Vec2 at{a * from.x + b * bend.x + c * end.x, a * from.y + b * bend.y + c * end.y};
            const float side = (34 - 12 * e) * r.scale;
            DrawIcon(*out_, Icon::Coin, {at.x - side / 2, at.y - side / 2, side, side}, {1, 1, 1, 1});
            if (u > 0.8) {  // a ring where it lands
                const float k = static_cast<float>((u - 0.8) / 0.2);
                out_->Arc(end, (10 + 22 * k) * r.scale, 3 * r.scale, 0, 360, {1.0f, 0.85f, 0.3f, 1 - k});
            }
        }
    }
}

void UiPainter::Confetti(Vec2 from, double t, float scale) {
    if (t > kConfettiSeconds) return;
    const float s = static_cast<float>(t), fade = 1 - static_cast<float>(t / kConfettiSeconds);
    for (int i = 0; i < kConfetti; ++i) {
        const float way = static_cast<float>(i) * 137.5f * kDeg2Rad;
        const float speed = (260 + 320 * Scatter(i, 3)) * scale * (1 - 0.45f * s);
        const Vec2 at{from.x + std::cos(way) * speed * s,
                      from.y + std::sin(way) * speed * s + 420 * scale * s * s};
        Color c = kConfettiColors[i % std::size(kConfettiColors)];
        c.a = fade;
        const float turn = static_cast<float>(i) * 40 + s * (240 + 480 * Scatter(i, 4));
        out_->Ellipse(at, {8 * scale, 4 * scale}, c, turn);
    }
}

void UiPainter::DrawClosings() {
    for (auto& [root, o] : openings_)
        if (!o.seen && !o.run.indices.empty()) closings_.push_back({o.last, std::move(o.run)});
    std::erase_if(closings_, [&](const Closing& c) { return now_ - c.since >= kCloseSeconds; });
    const Vec2 centre{out_->width() * 0.5f, out_->height() * 0.5f};
    for (const Closing& c : closings_) {
        const float k = static_cast<float>(EaseOut((now_ - c.since) / kCloseSeconds));
        const auto [vertex, index] = out_->Append(c.run);
        out_->Animate(vertex, index, centre, 1 - (1 - kCloseToScale) * k, 1 - k);
    }
}

void UiPainter::ForgetUnseen() {
    for (auto it = openings_.begin(); it != openings_.end();)
        it = it->second.seen ? (it->second.seen = false, std::next(it)) : openings_.erase(it);
    for (auto it = counts_.begin(); it != counts_.end();)
        it = it->second.seen ? (it->second.seen = false, std::next(it)) : counts_.erase(it);
}

}  // namespace fw::ui
