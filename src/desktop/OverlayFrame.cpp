/*
 * Builds, from the ad network and the review service, the cards and banner drawn over the game,
 * and finds which button a pointer or key hits. BuildOverlays comes first: it reserves the
 * banner's band and picks at most one card, with rects already in window pixels. KeepReviewClear
 * needs the widgets' placed rects, so it runs after they are laid out and may shift a review card.
 * The lookups at the end then read the finished card, whose buttons carry callbacks into the
 * services.
 */
#include "desktop/OverlayFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/SimulatedAdNetwork.h"
#include "desktop/DesktopReviewService.h"
#include "engine/Engine.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/Widget.h"

namespace fw {
namespace {

// Reference pixels, scaled with the window like the game's canvas.
constexpr float kAdPanelWidth = 760, kAdPanelHeight = 400;
constexpr float kCloseWidth = 170, kCloseHeight = 52;
constexpr float kSkipWidth = 230, kSkipHeight = 40;
constexpr float kEdgeMargin = 18;
// Compact, to fit beside a result panel in the smallest window: its stars in rows of three and two.
constexpr float kDialogWidth = 300, kDialogHeight = 330;
// Offsets from the panel's top: the second row ends at 116 + 60 + 14 + 60 = 250, clear of "Not
// now", which starts at 330 - 44 - 16 = 270.
constexpr float kStarSize = 60, kStarGap = 14, kStarsTop = 116;
constexpr int kStarsPerRow = 3;
constexpr float kNotNowWidth = 150, kNotNowHeight = 44;

// `w` x `h` reference pixels with their top left at `at` reference pixels from `origin`'s top left.
ScreenRect At(const ScreenRect& origin, float s, float x, float y, float w, float h) {
    // The origin is already in window pixels, so only the offset and the size are scaled.
    return {origin.x + x * s, origin.y + y * s, w * s, h * s};
}

// `area` is in window pixels, `w` and `h` in reference pixels: 760x400 at scale 1.5 in a 1920x1080
// window gives 1140x600 at (390, 240).
ScreenRect Centred(const ScreenRect& area, float s, float w, float h) {
    return {area.x + (area.w - w * s) * 0.5f, area.y + (area.h - h * s) * 0.5f, w * s, h * s};
}

OverlayCard NewCard(OverlayCard::Kind kind, const ScreenRect& window, float s, float width, float height) {
    OverlayCard card;
    card.kind = kind;
    card.shade = window;
    card.scale = s;
    card.panel = Centred(window, s, width, height);
    return card;
}

// Rounds up, so 2.3 s shows 3 and the count stays at 1 until time is up; the small bias keeps
// rounding noise just above 3 from showing 4.
int WholeSeconds(double seconds) { return static_cast<int>(std::ceil(seconds - 1e-6)); }

OverlayCard AdCard(const std::shared_ptr<SimulatedAdNetwork>& network, const ScreenRect& window, float s) {
    const bool video = network->showing() == SimulatedAdNetwork::AdKind::RewardedVideo;
    const double left = network->secondsLeft();
    const int whole = WholeSeconds(left);
    const bool done = left <= 0;
    const float length = network->settings().adLengthSeconds;

    OverlayCard card = NewCard(OverlayCard::Kind::Ad, window, s, kAdPanelWidth, kAdPanelHeight);
    card.badge = "Ad";
    card.title = video ? "Rewarded video" : "Advertisement";
    card.subtitle = video ? "Watch to the end for your reward" : "A word from the simulated ad network";
    if (video)
        card.note = done ? "Reward earned" : "Reward in " + std::to_string(whole) + " s";
    else
        card.note = done ? "" : "You can close this ad in " + std::to_string(whole) + " s";
    // The played share: 7.5 s left of 30 gives 0.75. A length of zero would divide by zero, so it
    // counts as fully played.
    card.progress = length > 0 ? static_cast<float>(1 - left / length) : 1.0f;

    // The callback holds the network weakly, so a card that is kept does not keep the service
    // alive, and a press after it is gone does nothing.
    std::weak_ptr<SimulatedAdNetwork> weak = network;
    auto close = [weak] {
        if (auto n = weak.lock()) n->CloseShownAd();
    };
    OverlayButton closeButton;
    closeButton.id = "ad.close";
    // Dividing the window's width by the scale gives reference pixels, which At scales back. At
    // 1920 wide and scale 1.5, x is (1280 - 170 - 18) * 1.5 = 1638, leaving 27 pixels at the
    // right.
    closeButton.rect =
        At(window, s, window.w / s - kCloseWidth - kEdgeMargin, kEdgeMargin, kCloseWidth, kCloseHeight);
    closeButton.caption = done ? "Close" : "Close in " + std::to_string(whole);
    // Until the countdown ends both the pointer and the Escape lookup pass over this button,
    // though it is still in the card with its caption.
    closeButton.live = done;
    closeButton.key = SDL_SCANCODE_ESCAPE;
    closeButton.press = close;
    card.buttons.push_back(closeButton);
    if (video && !done) {
        OverlayButton skip;
        skip.id = "ad.skip";
        skip.rect = At(window, s, window.w / s - kSkipWidth - kEdgeMargin,
                       window.h / s - kSkipHeight - kEdgeMargin, kSkipWidth, kSkipHeight);
        skip.caption = "Skip (no reward)";
        skip.look = OverlayButton::Look::Link;
        skip.press = close;
        card.buttons.push_back(skip);
    }
    return card;
}

// A rating answered with a star is thanked for a moment, in the dialog's place.
OverlayCard Thanks(const ScreenRect& window, float s) {
    // Same kind and size as the dialog, so KeepReviewClear places it by the same rules; it has no
    // buttons to press.
    OverlayCard card = NewCard(OverlayCard::Kind::Review, window, s, kDialogWidth, kDialogHeight);
    card.title = "Thank you!";
    card.subtitle = "Your rating helps the pack grow";
    return card;
}

OverlayCard ReviewDialog(const std::shared_ptr<DesktopReviewService>& review, const ScreenRect& window,
                         float s) {
    OverlayCard card = NewCard(OverlayCard::Kind::Review, window, s, kDialogWidth, kDialogHeight);
    card.title = "Enjoying Fangwood?";
    card.subtitle = "Rate it";
    std::weak_ptr<DesktopReviewService> weak = review;
    // Makes one callback per answer, each with its own star count and weak reference.
    auto answer = [weak](int stars) {
        return [weak, stars] {
            if (auto r = weak.lock()) r->Answer(stars);
        };
    };
    const int count = DesktopReviewService::kMostStars;
    for (int i = 0; i < count; ++i) {
        OverlayButton star;
        star.id = "review.star" + std::to_string(i + 1);
        // Each row is centred by its own width: with five stars the first is 3 * 60 + 2 * 14 = 208
        // wide and starts at 46, the second is 134 wide and starts at 83. Stars past the first
        // three all count as one second row, so this holds for up to six.
        const int inRow = i < kStarsPerRow ? kStarsPerRow : count - kStarsPerRow;
        const float row = static_cast<float>(inRow) * kStarSize + static_cast<float>(inRow - 1) * kStarGap;
        const float column = static_cast<float>(i % kStarsPerRow),
                    line = static_cast<float>(i / kStarsPerRow);
        star.rect = At(card.panel, s, (kDialogWidth - row) * 0.5f + column * (kStarSize + kStarGap),
                       kStarsTop + line * (kStarSize + kStarGap), kStarSize, kStarSize);
        star.caption = std::to_string(i + 1) + (i ? " stars" : " star");
        star.look = OverlayButton::Look::Star;
        star.star = i + 1;
        // SDL numbers the scancodes for 1 to 9 consecutively, so adding the index gives the
        // matching digit key.
        star.key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i);
        star.press = answer(i + 1);
        card.buttons.push_back(star);
    }
    OverlayButton notNow;
    notNow.id = "review.notnow";
    notNow.rect = At(card.panel, s, kDialogWidth - kNotNowWidth - 16, kDialogHeight - kNotNowHeight - 16,
                     kNotNowWidth, kNotNowHeight);
    notNow.caption = "Not now";
    notNow.look = OverlayButton::Look::Link;
    notNow.key = SDL_SCANCODE_ESCAPE;
    notNow.press = answer(DesktopReviewService::kNotNow);
    card.buttons.push_back(notNow);
    return card;
}

}  // namespace

OverlayFrame BuildOverlays(const Engine& engine, float width, float height) {
    const ScreenRect window{0, 0, width, height};
    const float s = CanvasScale(width, height);
    OverlayFrame frame;
    frame.canvas = window;
    auto network = std::dynamic_pointer_cast<SimulatedAdNetwork>(engine.services.ads);
    auto review = std::dynamic_pointer_cast<DesktopReviewService>(engine.services.review);

    if (network && network->banner()) {
        // Capped at the window's height so the canvas left over never gets a negative height. At
        // scale 1.5 in a 1080 high window the band is 75 and the canvas 1005.
        const float band = std::min(kBannerHeight * s, height);
        const bool top = network->banner()->position == BannerPosition::Top;
        frame.bannerBand = {0, top ? 0 : height - band, width, band};
        frame.banner = Centred(frame.bannerBand, s, kBannerWidth, kBannerHeight);
        frame.canvas = {0, top ? band : 0, width, height - band};
    }
    if (network && network->showing() != SimulatedAdNetwork::AdKind::None)
        frame.card = AdCard(network, window, s);
    else if (review && review->asking())
        frame.card = ReviewDialog(review, window, s);
    else if (review && review->Thanking(engine.time.unscaledTime))
        frame.card = Thanks(window, s);
    return frame;
}

void KeepReviewClear(OverlayFrame& frame, const std::vector<PlacedWidget>& placed) {
    if (!frame.card || frame.card->kind != OverlayCard::Kind::Review) return;
    // The nearest enabled layer, starting at the widget's own object; a disabled layer is passed
    // over for one further up.
    auto layerOf = [](const Widget* w) -> const UiLayer* {
        for (const Object* o = &w->object(); o; o = o->parent())
            if (auto* l = o->GetComponent<UiLayer>(); l && l->isActiveAndEnabled()) return l;
        return nullptr;
    };
    const ScreenRect& c = frame.canvas;
    // On the canvas and not a backdrop over all of it (a panel's dimming).
    auto onCanvas = [&](const ScreenRect& r) {
        // A backdrop would stretch the bounds below to the whole canvas and leave no side free.
        const bool backdrop = r.x <= c.x && r.y <= c.y && r.x + r.w >= c.x + c.w && r.y + r.h >= c.y + c.h;
        return !backdrop && r.w > 0 && r.h > 0 && r.x < c.x + c.w && r.x + r.w > c.x && r.y < c.y + c.h &&
               r.y + r.h > c.y;
    };
    // The highest sorting order among layers with a visible widget; on a tie the first one found
    // stays.
    const UiLayer* top = nullptr;
    for (const PlacedWidget& p : placed)
        if (const UiLayer* l = layerOf(p.widget);
            l && onCanvas(p.rect) && (!top || l->sortingOrder > top->sortingOrder))
            top = l;
    if (!top) return;
    // Grows into the box around all of the top layer's visible widgets.
    std::optional<ScreenRect> clear;
    for (const PlacedWidget& p : placed) {
        if (layerOf(p.widget) != top || !onCanvas(p.rect)) continue;
        if (!clear) {
            clear = p.rect;
            continue;
        }
        const float x0 = std::min(clear->x, p.rect.x), y0 = std::min(clear->y, p.rect.y);
        const float x1 = std::max(clear->x + clear->w, p.rect.x + p.rect.w);
        const float y1 = std::max(clear->y + clear->h, p.rect.y + p.rect.h);
        clear = ScreenRect{x0, y0, x1 - x0, y1 - y0};
    }
    OverlayCard& card = *frame.card;
    const float w = card.panel.w, h = card.panel.h;
    // A gap is negative where the pop-up overhangs the canvas, and so never fits the card.
    const float left = clear->x - c.x, right = c.x + c.w - (clear->x + clear->w);
    const float above = clear->y - c.y, below = c.y + c.h - (clear->y + clear->h);
    const float midY = c.y + (c.h - h) * 0.5f, midX = c.x + (c.w - w) * 0.5f;
    // Sides are tried before above and below, and the card is centred in the chosen gap. With a
    // canvas from 0 to 1280, a pop-up from 100 to 700 and a card 300 wide, the right gap is 580
    // and x is 700 + (580 - 300) / 2 = 840.
    Vec2 to;
    if (std::max(left, right) >= w && c.h >= h)
        to = {left >= right ? c.x + (left - w) * 0.5f : clear->x + clear->w + (right - w) * 0.5f, midY};
    else if (std::max(above, below) >= h && c.w >= w)
        to = {midX, below >= above ? clear->y + clear->h + (below - h) * 0.5f : c.y + (above - h) * 0.5f};
    else
        return;
    const Vec2 by{to.x - card.panel.x, to.y - card.panel.y};
    card.panel.x += by.x, card.panel.y += by.y;
    // Button rects are in window pixels, not relative to the panel, so they must move by the same
    // amount or presses would miss what is drawn.
    for (OverlayButton& b : card.buttons) b.rect.x += by.x, b.rect.y += by.y;
    card.shade = {};
}

// The result points into the card's own list, so it is valid only while that card and its buttons
// are left unchanged.
const OverlayButton* OverlayButtonAt(const OverlayCard& card, Vec2 point) {
    for (const OverlayButton& b : card.buttons)
        if (b.live && b.rect.Contains(point)) return &b;
    return nullptr;
}

// Buttons without a key hold SDL_SCANCODE_UNKNOWN; without the check for it, an unrecognised key
// would press one of them, such as the ad's skip link.
const OverlayButton* OverlayButtonFor(const OverlayCard& card, SDL_Scancode key) {
    for (const OverlayButton& b : card.buttons)
        if (b.live && key != SDL_SCANCODE_UNKNOWN && b.key == key) return &b;
    return nullptr;
}

// Unlike the two lookups above, this also returns a button that is not live, so callers must check
// `live` themselves.
const OverlayButton* FindOverlayButton(const OverlayCard& card, const std::string& id) {
    for (const OverlayButton& b : card.buttons)
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace fw
