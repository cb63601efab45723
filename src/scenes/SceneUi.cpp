/*
 * Builds the interface pieces that scenes are assembled from: widgets, layout rectangles and whole
 * panels such as loading screens and pop-ups. The Make functions create objects and return
 * references, while At, Filling, LeftOf, Within and Grid::Cell only compute rectangles, with y
 * growing upwards. The larger builders combine the two, and later steps find or adjust what
 * earlier ones made. A wallet therefore has to exist, labels included, before PlaceWallet can lay
 * it out.
 */
#include "scenes/SceneUi.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/ui/UiLayer.h"
#include "level/LevelCurtain.h"
#include "progress/Game_Money.h"
#include "scenes/SceneAudio.h"
#include "screens/loading.h"
#include "services/AnalyticsManager.h"

namespace fw::scenes {

std::shared_ptr<const Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

Object& MakeNode(Engine& e, const std::string& name, Object* parent, bool active) {
    Object& o = e.CreateObject(name, parent);
    o.SetActive(active);
    return o;
}

Button& MakeButton(Engine& e, const std::string& name, Object* parent) {
    Button& b = e.CreateObject(name, parent).AddComponent<Button>();
    b.onClick->AddCall(UiSound(e), &AudioSource::Play);
    return b;
}

Text& MakeText(Engine& e, const std::string& name, Object* parent, const std::string& text) {
    Text& t = e.CreateObject(name, parent).AddComponent<Text>();
    t.text = text;
    return t;
}

Slider& MakeSlider(Engine& e, const std::string& name, Object* parent, float min, float max) {
    Slider& s = e.CreateObject(name, parent).AddComponent<Slider>();
    s.minValue = min;
    s.maxValue = max;
    // Set after the range, so the slider starts at its own minimum, and without notifying
    // listeners.
    s.SetValueWithoutNotify(min);
    return s;
}

namespace {

// What the hunt teaches, one line under every loading bar.
constexpr const char* kTips[] = {
    "A kill counts once you eat it: stand at the carcass and press Eat.",
    "Animals bite back. Step aside when one winds up, then bite.",
    "Low on health? Coins or a video buy a revive before the level fails.",
    "Every third level won brings you back to the pack: try a stronger wolf.",
    "The radar shows where the prey is. Follow the yellow marks.",
    "Claim the daily reward every day: the seventh day pays the most.",
};

// The loading screen's look on `overlay`: over everything, an opaque backdrop, the bar (0..100), its
// percentage, a title and a tip.
Slider& LoadingLook(Engine& e, Object& overlay, int tip) {
    // Over everything, pop-ups included: nothing under it can be tapped while it loads.
    overlay.AddComponent<UiLayer>().sortingOrder = kOverlayLayer;
    AddBox(overlay, Filling(), {0.05f, 0.07f, 0.10f, 1});
    Slider& bar = MakeSlider(e, "LoadingBar", &overlay, 0, 100);
    bar.interactable = false;  // a gauge: dragging it must not jump the load
    Place(bar, Anchor::Centre, {0, -10}, {720, 30});
    Style(Place(MakeText(e, "LoadingPercent", &overlay, "0%"), Anchor::Centre, {0, -62}, {240, 44}), 30,
          kTitle);
    Heading(MakeLabel(e, "LoadingTitle", overlay, "Loading...", At(Anchor::Centre, {0, 62}, {600, 60}), 48));
    const auto n = static_cast<int>(std::size(kTips));
    // The double remainder wraps any tip number into the table, negative ones included: with six
    // tips, 7 gives 1 and -1 gives 5.
    MakeLabel(e, "LoadingTip", overlay, kTips[((tip % n) + n) % n], At(Anchor::Centre, {0, -150}, {900, 80}),
              26, kMuted);
    return bar;
}

}  // namespace

// The overlay is created inactive, so `loading` has its slider, text and scene name before the
// overlay is first shown.
Object& MakeLoadingOverlay(Engine& e, Object* parent, const std::string& sceneName, int tip) {
    Object& overlay = MakeNode(e, "Loading", parent, false);
    auto& l = overlay.AddComponent<loading>();
    l.loading_Slider = LoadingLook(e, overlay, tip).HandleTo<Slider>();
    // Found by the name LoadingLook gives it; the result is used unchecked, so the two names must
    // change together.
    l.loadingPercentage = overlay.FindChild("LoadingPercent")->GetComponent<Text>()->HandleTo<Text>();
    l.sceneName = sceneName;
    return overlay;
}

Object& MakeLevelCurtain(Engine& e, int tip) {
    Object& curtain = e.CreateObject("LevelCurtain");
    // Nothing here links the bar to its text, so both are set to the full value by hand.
    LoadingLook(e, curtain, tip).SetValueWithoutNotify(100);
    curtain.FindChild("LoadingPercent")->GetComponent<Text>()->text = "100%";
    curtain.AddComponent<LevelCurtain>();
    return curtain;
}

Game_Money& MakeWallet(Engine& e, Object* parent) {
    auto& wallet = e.CreateObject("Wallet", parent).AddComponent<Game_Money>();
    // The label is a sibling of the wallet object, not its child; PlaceWallet relies on both
    // sharing one parent space.
    wallet.Money_Text.push_back(MakeText(e, "CoinsLabel", parent).HandleTo<Text>());
    return wallet;
}

void MakeServices(Engine& e) {
    Object& services = e.CreateObject("Services");
    services.AddComponent<AdManager>().useBanner = true;  // at the bottom, in the band the canvas keeps clear
    services.AddComponent<AnalyticsManager>();  // starts the service; the quit event names the scene
}

Vec2 AnchorPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Centre:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
    }
    // Reached only by a value outside the listed anchors, which is treated as the centre.
    return {0.5f, 0.5f};
}

// The pivot equals the anchor, so the offset is measured between matching points of box and
// parent: TopRight with {-24, -24} leaves a margin of 24 at the top and right.
RectLayout At(Anchor anchor, Vec2 offset, Vec2 size) {
    const Vec2 p = AnchorPoint(anchor);
    return {p, p, p, offset, size};
}

// With the anchors stretched to the parent's corners, size is a difference from the parent's size:
// an inset of 4 gives -8 on each axis, 4 per side.
RectLayout Filling(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

// The pivot is the box's right edge and the anchor the parent's left edge, so the box lies wholly
// outside the parent, `gap` away from it.
RectLayout LeftOf(Vec2 size, float gap) { return {{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-gap, 0}, size}; }

// The result is a sibling of `box`, sharing its anchors, not a child of it. `box.size` must be a
// real size, so a stretched rectangle from Filling won't do. For the wallet chip at {-24, -24},
// size {230, 56} and pivot {1, 1}, Left with offset {12, 0} gives x = -24 - 230 + 12 = -242 and y
// = -24 - 28 = -52.
RectLayout Within(const RectLayout& box, Anchor anchor, Vec2 offset, Vec2 size) {
    const Vec2 p = AnchorPoint(anchor);
    // From box's pivot to its `anchor` point, then on by `offset`.
    const Vec2 at{box.position.x + (p.x - box.pivot.x) * box.size.x + offset.x,
                  box.position.y + (p.y - box.pivot.y) * box.size.y + offset.y};
    return {box.anchorMin, box.anchorMax, p, at, size};
}

// Cells fill left to right, then downwards, and the whole block is centred on `centre`. Rows round
// up, so 7 cells in 3 columns take 3 rows, and a short last row starts at the left instead of
// being centred. With 3 columns 100 wide and a gap of 10, the width is 320 and the column centres
// fall at -110, 0 and 110. A column count below 1 is treated as 1, which avoids dividing by zero.
RectLayout Grid::Cell(int index) const {
    const int cols = std::max(columns, 1);
    const int rows = (std::max(count, 1) + cols - 1) / cols;
    const float width = static_cast<float>(cols) * size.x + static_cast<float>(cols - 1) * gap.x;
    const float height = static_cast<float>(rows) * size.y + static_cast<float>(rows - 1) * gap.y;
    const int col = index % cols, row = index / cols;
    const Vec2 p = AnchorPoint(anchor);
    const Vec2 at{centre.x - width / 2 + size.x / 2 + static_cast<float>(col) * (size.x + gap.x),
                  centre.y + height / 2 - size.y / 2 - static_cast<float>(row) * (size.y + gap.y)};
    return {p, p, {0.5f, 0.5f}, at, size};
}

Text& Heading(Text& text) {
    text.face = TextFace::Heading;
    return text;
}

Text& Style(Text& text, int fontSize, Color color) {
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

// Adds a new Image each time, even if the object already has one; MakePopup uses this to put
// backdrop and card on the same panel.
Image& AddBox(Object& o, const RectLayout& r, Color color) {
    Image& box = o.AddComponent<Image>();
    box.rect = r;
    box.color = color;
    return box;
}

Text& Caption(Engine& e, Button& button, const std::string& text, int fontSize) {
    return MakeLabel(e, "Label", button.object(), text, Filling(4), fontSize);
}

Text& IconCaption(Engine& e, Button& button, const std::string& icon, const std::string& text, int fontSize) {
    Text& label = Caption(e, button, text, fontSize);
    const float side = static_cast<float>(fontSize) * 1.3f;
    Object& mark = e.CreateObject("Icon", &button.object());
    // With no text the icon takes the middle, but the empty label still exists, so the returned
    // reference is valid.
    if (text.empty()) {
        AddIcon(mark, At(Anchor::Centre, {0, 0}, {side, side}), icon);
        return label;
    }
    AddIcon(mark, At(Anchor::Left, {14, 0}, {side, side}), icon);
    // The caption keeps the rest of the button, clear of the icon.
    label.rect.position.x += (side + 12) * 0.5f;
    // Moving the centre by half of what the width loses keeps the right edge fixed. At font size
    // 30 the icon is 39 wide and spans 14 to 53, while the label's left edge goes from 4 to 55.
    label.rect.size.x -= side + 12;
    return label;
}

Image& AddIcon(Object& o, const RectLayout& r, const std::string& icon, Color color) {
    Image& image = AddBox(o, r, color);
    image.sprite = NamedSprite("icon_" + icon);
    return image;
}

Image& AddCell(Object& o, const RectLayout& r, Color color) {
    Image& image = AddBox(o, r, color);
    image.sprite = NamedSprite("ui_chip");
    return image;
}

Text& MakeLabel(Engine& e, const std::string& name, Object& parent, const std::string& text,
                const RectLayout& r, int fontSize, Color color) {
    return Style(Place(MakeText(e, name, &parent, text), r), fontSize, color);
}

Image& MakePopup(Engine& e, Object& panel, Vec2 size, const std::string& title, int layer) {
    panel.AddComponent<UiLayer>().sortingOrder = layer;
    AddBox(panel, Filling(), kBackdrop);
    // The title is parented to the panel, not to this card, so its place is worked out from the
    // card's rectangle through Within.
    Image& card = AddBox(panel, At(Anchor::Centre, {0, 0}, size), kPanel);
    card.sprite = NamedSprite("ui_panel");
    if (!title.empty())
        Heading(MakeLabel(e, "Title", panel, title,
                          Within(card.rect, Anchor::Top, {0, -14}, {std::min(size.x - 40, 400.0f), 48}), 40,
                          kTitle));
    return card;
}

// Expects a wallet whose labels already exist, and skips handles that have gone empty. Each call
// adds the chip image again, so call it once per wallet.
void PlaceWallet(Game_Money& wallet) {
    const RectLayout chip = At(Anchor::TopRight, {-24, -24}, {230, 56});
    AddCell(wallet.object(), chip, kChip);
    AddIcon(wallet.object(), Within(chip, Anchor::Left, {12, 0}, {36, 36}), "coin");
    for (auto& label : wallet.Money_Text)
        if (label) Style(Place(*label, Within(chip, Anchor::Right, {-14, 0}, {160, 50})), 30, kTitle);
}

}  // namespace fw::scenes
