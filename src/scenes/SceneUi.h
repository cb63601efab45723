// Small builders for the front-end scenes: named objects carrying one widget, the loading overlay, the
// wallet with its label, and the services every screen holds, and the layout helpers that place their
// widgets on the 1280x720 reference canvas. They play the scene editor's part.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class Game_Money;

namespace fw::scenes {

// Scene names the front end leads between.
inline constexpr char kMainScene[] = "main";
inline constexpr char kAnimalSelectionScene[] = "AnimalSelection";
inline constexpr char kThemeLevelScene[] = "ThemeLevel";
// The scene the level selection's overlay leads to.
inline constexpr char kGameplayScene[] = "Gameplay";

// Points of the screen or of a parent widget, as fractions with y up.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// Pins a widget by its own `corner` to the same corner of its parent (the screen when it has no widget
// parent), `offset` pixels of the 1280x720 canvas away, `size` pixels large.
template <class W>
W& Pin(W& widget, Vec2 corner, Vec2 offset, Vec2 size) {
    widget.rect.anchorMin = widget.rect.anchorMax = widget.rect.pivot = corner;
    widget.rect.position = offset;
    widget.rect.size = size;
    return widget;
}

// A sprite the renderer looks up by name.
std::shared_ptr<const Sprite> NamedSprite(const std::string& name);

Object& MakeNode(Engine& e, const std::string& name, Object* parent, bool active = true);
Button& MakeButton(Engine& e, const std::string& name, Object* parent);
Text& MakeText(Engine& e, const std::string& name, Object* parent, const std::string& text = "");
Slider& MakeSlider(Engine& e, const std::string& name, Object* parent, float min, float max);
// The hidden loading overlay ("Loading", with "LoadingBar" 0..100, "LoadingPercent" and the tip
// numbered `tip` of the game's list, "LoadingTip") leading to `sceneName`.
Object& MakeLoadingOverlay(Engine& e, Object* parent, const std::string& sceneName, int tip = 0);
// The gameplay scene's "LevelCurtain": the same look, full, shown until the level has run a frame.
Object& MakeLevelCurtain(Engine& e, int tip);
// "Wallet" with its balance label "CoinsLabel".
Game_Money& MakeWallet(Engine& e, Object* parent);
// "Services": the ad manager of the scene, with its banner, and the analytics manager.
void MakeServices(Engine& e);

// --- Layout -----------------------------------------------------------------------------------------
// The front end's colours.
inline constexpr Color kBackdrop{0, 0, 0, 0.62f};  // dims the screen behind a pop-up panel
inline constexpr Color kPanel{0.09f, 0.12f, 0.18f, 1};
inline constexpr Color kTile{0.16f, 0.21f, 0.31f, 1};      // cells on a panel
inline constexpr Color kChip{0.04f, 0.06f, 0.09f, 0.78f};  // small backings of labels over the world
inline constexpr Color kTitle{1.0f, 0.82f, 0.32f, 1};      // panel titles, coin amounts
inline constexpr Color kLabel{0.92f, 0.94f, 0.97f, 1};
inline constexpr Color kMuted{0.62f, 0.66f, 0.72f, 1};
// Draw orders (UiLayer) of pop-up panels and of the loading overlay above them.
inline constexpr int kPopupLayer = 1;
inline constexpr int kOverlayLayer = 2;

// A named point of a rectangle; a widget placed at it uses the same point of its parent as anchor and
// of itself as pivot, so `offset` runs from the parent's point to its own (reference pixels, y up).
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };
Vec2 AnchorPoint(Anchor a);

RectLayout At(Anchor anchor, Vec2 offset, Vec2 size);
// The whole parent, `inset` pixels in from each edge (negative: out).
RectLayout Filling(float inset = 0);
// Outside the parent's left edge, `gap` pixels away and centred on it: labels in front of bars.
RectLayout LeftOf(Vec2 size, float gap);
// A rectangle at `anchor` of `box`, expressed in box's own parent space, for widgets that share a
// panel's parent instead of hanging under it. `box` must not stretch.
RectLayout Within(const RectLayout& box, Anchor anchor, Vec2 offset, Vec2 size);

// Cells of `size` in rows of `columns`, `gap` apart, the whole block centred `centre` away from the
// parent's `anchor` point.
struct Grid {
    Anchor anchor = Anchor::Centre;
    Vec2 centre;
    int columns = 1;
    int count = 1;
    Vec2 size{100, 100};
    Vec2 gap{10, 10};
    RectLayout Cell(int index) const;
};

template <class W>
W& Place(W& widget, const RectLayout& r) {
    widget.rect = r;
    return widget;
}
template <class W>
W& Place(W& widget, Anchor anchor, Vec2 offset, Vec2 size) {
    return Place(widget, At(anchor, offset, size));
}
Text& Style(Text& text, int fontSize, Color color = kLabel);
// Sets `text` in the display face of titles.
Text& Heading(Text& text);
// A plain colour box (no sprite) on `o`.
Image& AddBox(Object& o, const RectLayout& r, Color color);
// A label child "Label" filling `button`, in place of the caption the renderer makes from its name.
Text& Caption(Engine& e, Button& button, const std::string& text, int fontSize = 24);
// The same with the icon named `icon` (see the window's icon set: "home", "play", "coin", ...) on its
// left, the caption beside it; with no text the icon alone, centred.
Text& IconCaption(Engine& e, Button& button, const std::string& icon, const std::string& text,
                  int fontSize = 24);
// An icon picture on `o` at `r`, drawn by the window in `color`.
Image& AddIcon(Object& o, const RectLayout& r, const std::string& icon, Color color = {1, 1, 1, 1});
// A rounded cell (day tiles, chips) on `o`.
Image& AddCell(Object& o, const RectLayout& r, Color color);
// A text child of `parent` at `r`.
Text& MakeLabel(Engine& e, const std::string& name, Object& parent, const std::string& text,
                const RectLayout& r, int fontSize = 24, Color color = kLabel);
// Turns `panel` into a centred pop-up over a dimmed screen: a backdrop (its first widget, so the panel's
// children lay out on the whole canvas and place themselves from the centre, which is the card's), the
// card of `size`, a title child "Title" at the card's top when `title` is not empty, drawn in the pop-up
// layer. Call it after the panel's children are made, so the title adds to the end.
Image& MakePopup(Engine& e, Object& panel, Vec2 size, const std::string& title, int layer = kPopupLayer);
// The wallet's chip in the top right corner of its parent: a backing with a coin and the balance.
void PlaceWallet(Game_Money& wallet);

}  // namespace fw::scenes
