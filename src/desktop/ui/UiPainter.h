// Turns a laid-out frame into a draw list: the world canvases, then the widgets with their texts
// (buttons, pictures, prize wheels, labels, gauges and sliders, scroll bars, input fields), then the
// window's own layers (the banner band, the ad card or the rating dialog). Reads the frame only.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "desktop/ui/GlyphAtlas.h"
#include "desktop/ui/UiDrawList.h"
#include "desktop/ui/UiFrame.h"

namespace fw {

class Button;
class Object;
class Widget;
class Image;
class PrizeWheel;
struct OverlayCard;
struct OverlayButton;

namespace ui {

class UiPainter {
public:
    explicit UiPainter(GlyphAtlas& atlas) : atlas_(atlas) {}

    void Paint(const UiFrame& frame, UiDrawList& out);

    // `text` centred in `box`, wrapped to its width, at `pixelSize` window pixels.
    void DrawText(const std::string& text, const ScreenRect& box, int pixelSize, Color color,
                  TextFace face = TextFace::Body);
    // The same over a soft shadow, which keeps light text readable on light panels.
    void DrawLabel(const std::string& text, const ScreenRect& box, int pixelSize, Color color,
                   TextFace face = TextFace::Body);

private:
    void DrawWidget(const PlacedWidget& p, const PointerState& pointer);
    void DrawButton(const Button& b, const PlacedWidget& p, const PointerState& pointer);
    void DrawImage(const Image& image, const ScreenRect& r, float scale);
    // A prize wheel on an image's object draws in its place: coloured segments with their prizes,
    // turned with the wheel, under a pointer at the top.
    void DrawWheel(const PrizeWheel& wheel, const ScreenRect& r, float scale);
    // Cuts what hangs under a scroll view's content to its viewport.
    void ClipFor(const PlacedWidget& p, const std::vector<PlacedWidget>& placed);
    // The window's own layers, in UiPainterOverlays.cpp.
    void Banner(const OverlayFrame& overlays);
    void Card(const OverlayCard& card, const PointerState& pointer);
    void CardButton(const OverlayCard& card, const OverlayButton& b, const PointerState& pointer);
    void Star(const ScreenRect& r, Color fill, Color edge);

    // Motion (UiPainterMotion.cpp): a pop-up scales and fades in over its first moments on screen; a
    // counter counts up to a new, larger number. Only the picture moves: the layout, and so every click,
    // stands where it ends.
    struct Opening {
        double since = 0;
        double last = 0;      // the last frame it was on
        UiDrawList::Run run;  // its picture on that frame, to close with; empty for a cover of the window
        bool seen = false;
    };
    // A pop-up gone from the layout shrinks and fades out from its last picture.
    struct Closing {
        double since = 0;
        UiDrawList::Run run;
    };
    struct Count {
        double from = 0, to = 0, since = 0;
        bool seen = false;
    };
    // Ends the run of vertices drawn for pop-up `root` since (vertex, index), scaled and faded as far
    // as it has come.
    void AnimateOpening(const Object* root, std::size_t vertex, std::size_t index);
    // What a counter shows now: `text` itself unless it is a number still being counted up to.
    std::string Counted(const fw::Text& text);
    void ForgetUnseen();
    // Starts closing the pop-ups that were not drawn this frame and draws those still closing.
    void DrawClosings();
    // While a reward's coins count up: coins flying from the counter to the one it names, and confetti.
    struct Reward {
        const fw::Text* text;
        ScreenRect rect;
        float scale;
    };
    void DrawRewards(const std::vector<PlacedWidget>& placed);
    void Confetti(Vec2 from, double t, float scale);

    GlyphAtlas& atlas_;
    UiDrawList* out_ = nullptr;
    double now_ = 0;
    bool painted_ = false;  // what is on the first frame painted shows at once
    std::unordered_map<const Object*, Opening> openings_;
    std::unordered_map<const fw::Text*, Count> counts_;
    std::vector<Closing> closings_;
    std::vector<Reward> rewards_;  // this frame's reward counters
    std::optional<ScreenRect> clip_;
    std::unordered_map<const Widget*, ScreenRect> rects_;  // of viewports, filled when first asked
};

}  // namespace ui

namespace ui {
// The object of the pop-up layer `o` is drawn in (its nearest own or ancestor UiLayer), or null.
const Object* PopupOf(const Object& o);
}  // namespace ui

// A readable caption made from an object's name for a button that carries no text of its own:
// "ReviveCoinsBtn" reads "Revive Coins".
std::string CaptionFromName(const std::string& name);

}  // namespace fw
