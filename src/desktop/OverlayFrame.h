// The window's own layers over the game, laid out each frame from the installed services: the simulated
// ad network's full-screen card while an ad shows and its banner strip, and the desktop review
// service's rating dialog. Other services have nothing to draw here. While a card shows it alone takes
// the pointer and the keys (DesktopInput); the game under it gets nothing.
//
// Ad card: the kind (interstitial or rewarded video), a playback bar and a countdown of the seconds
// left. Its close button comes alive when the countdown reaches 0, for both kinds (an interstitial
// counts down its length as a "skip in 5" does). A rewarded video also offers "Skip (no reward)" while
// it counts down; the network pays nothing for a video closed early. Esc presses the close button once
// it is alive. The ad card is on top of the review dialog when both are up.
//
// Banner: the standard 320x50 (reference pixels) at the window's bottom or top edge, in a band of its
// own that the game's screen widgets are laid out clear of.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/UiLayout.h"

namespace fw {

class Engine;

// Size of a banner and the band kept for it, in reference pixels.
inline constexpr float kBannerWidth = 320;
inline constexpr float kBannerHeight = 50;

struct OverlayButton {
    enum class Look { Solid, Link, Star };
    std::string id;  // stable across frames: a press and its release must meet the same button
    ScreenRect rect;
    std::string caption;
    Look look = Look::Solid;
    int star = 0;  // 1..5 for a star: it and the stars before it light up under the pointer
    bool live = true;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;  // presses it too
    std::function<void()> press;
};

struct OverlayCard {
    enum class Kind { Ad, Review };
    Kind kind = Kind::Ad;
    ScreenRect shade;  // the window: an ad hides the game, a dialog dims it
    ScreenRect panel;
    std::string badge;  // "Ad"
    std::string title, subtitle, note;
    float progress = -1;  // the ad's playback, 0..1; negative: no bar
    float scale = 1;      // window pixels per reference pixel, for type sizes
    std::vector<OverlayButton> buttons;
};

struct OverlayFrame {
    std::optional<OverlayCard> card;  // the topmost card, the one that takes input
    std::optional<ScreenRect> banner;
    ScreenRect bannerBand;
    ScreenRect canvas;  // the window less the banner's band: the game's screen widgets go here
};

OverlayFrame BuildOverlays(const Engine& engine, float width, float height);
// The rating dialog never covers the pop-up on top (a result panel): once the game's widgets are laid
// out it moves beside that pop-up's widgets, in the wider free side of the canvas, or under or over
// them, and dims nothing; it stays centred where no side has room.
void KeepReviewClear(OverlayFrame& frame, const std::vector<PlacedWidget>& placed);

// The live button of `card` under `point`, or null.
const OverlayButton* OverlayButtonAt(const OverlayCard& card, Vec2 point);
// The live button of `card` that `key` presses, or null.
const OverlayButton* OverlayButtonFor(const OverlayCard& card, SDL_Scancode key);
const OverlayButton* FindOverlayButton(const OverlayCard& card, const std::string& id);

}  // namespace fw
