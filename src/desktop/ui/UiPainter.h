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

    GlyphAtlas& atlas_;
    UiDrawList* out_ = nullptr;
    std::optional<ScreenRect> clip_;
    std::unordered_map<const Widget*, ScreenRect> rects_;  // of viewports, filled when first asked
};

}  // namespace ui

// A readable caption made from an object's name for a button that carries no text of its own:
// "ReviveCoinsBtn" reads "Revive Coins".
std::string CaptionFromName(const std::string& name);

}  // namespace fw
