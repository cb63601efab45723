/*
 * Lays out widget trees with LayoutWidgets and checks where each widget lands, which ones are left
 * out and in what order they come. Widget rects are in 1280x720 reference pixels with y up, while
 * the placed rects are in window pixels with y down from the top. The placed list runs from the
 * first drawn to the last, so its order also decides which widget a pointer meets. Widgets with no
 * rect of their own go into a grid, and those under a world canvas are placed through the camera's
 * view.
 */
#include "desktop/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "desktop/CameraView.h"
#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/WorldCanvas.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using UiLayoutTest = EngineTest;

// Spells out the field order, since the five pairs would be easy to mix up in a bare list.
RectLayout Rect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

// Sets only the size, which is enough for screen widgets. The tests with a world canvas take their
// view from ViewOf, as they need a camera.
CameraView Window(float w, float h) {
    CameraView v;
    v.width = w;
    v.height = h;
    return v;
}

TEST_F(UiLayoutTest, WidgetsStandWhereTheirAnchorsPivotsAndParentsPutThemAtAnyWindowSize) {
    // Traces of the cases: bottom left gives y = 720 - 30 - 50 = 640. At 640x360 all is halved, so
    // y = 360 - 15 - 25 = 320. The wide window keeps scale 1, the smaller of 1.5 and 1, so x =
    // 1920 - 10 - 100 = 1810. The stretched one is 1280 - 40 = 1240 wide and centred, so x = 20.
    struct Case {
        const char* what;
        float windowW, windowH;
        std::optional<RectLayout> parent;
        RectLayout rect;
        ScreenRect expect;
    } cases[] = {
        {"centred",
         1280,
         720,
         {},
         Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 60}),
         {560, 330, 160, 60}},
        {"bottom left, y up",
         1280,
         720,
         {},
         Rect({0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}),
         {20, 640, 100, 50}},
        {"half-size window scales",
         640,
         360,
         {},
         Rect({0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}),
         {10, 320, 50, 25}},
        {"wide window keeps the right edge",
         1920,
         720,
         {},
         Rect({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}),
         {1810, 10, 100, 50}},
        {"stretched: size adds to the span",
         1280,
         720,
         {},
         Rect({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 60}),
         {20, 330, 1240, 60}},
        {"inside a widget parent, through a plain object",
         1280,
         720,
         Rect({0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200}),
         Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}),
         {150, 570, 100, 100}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Object* holder = nullptr;
        if (c.parent) {
            Object& p = fresh.CreateObject("Parent");
            p.AddComponent<Image>().rect = *c.parent;
            // The holder has no widget, so the layout has to look past it to the parent's rect.
            // That rect is centred 200 right and 100 up from the corner, so a 100 square starts at
            // x 150 and y = 720 - 150 = 570.
            holder = &fresh.CreateObject("Holder", &p);
        }
        Text& t = fresh.CreateObject("Widget", holder).AddComponent<Text>();
        t.rect = c.rect;
        std::vector<PlacedWidget> placed;
        LayoutWidgets(fresh, Window(c.windowW, c.windowH), placed);
        const PlacedWidget* p = FindPlaced(placed, &t);
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_FLOAT_EQ(p->rect.x, c.expect.x) << c.what;
        EXPECT_FLOAT_EQ(p->rect.y, c.expect.y) << c.what;
        EXPECT_FLOAT_EQ(p->rect.w, c.expect.w) << c.what;
        EXPECT_FLOAT_EQ(p->rect.h, c.expect.h) << c.what;
    }
}

TEST_F(UiLayoutTest, WidgetsNeverLaidOutFillAGridByParentAndShareTheirParentWidgetInBands) {
    Object& list = eng().CreateObject("List");
    std::vector<Button*> levels;
    // Six buttons under one parent, one more than a grid row holds, so the last wraps to a second
    // row.
    for (int i = 0; i < 6; ++i) levels.push_back(&eng().CreateObject("Level", &list).AddComponent<Button>());
    Object& number = eng().CreateObject("Number", &levels[0]->object());
    Text& digit = number.AddComponent<Text>();
    Text& caption = eng().CreateObject("Caption", &levels[0]->object()).AddComponent<Text>();
    Object& popup = eng().CreateObject("Popup");
    eng().CreateObject("Ok", &popup).AddComponent<Button>();
    // Hidden from the start, but its row is still reserved: the levels take rows 0 and 1, the
    // popup row 2 and Back row 3.
    popup.SetActive(false);
    Button& back = eng().CreateObject("Back").AddComponent<Button>();
    Text& title = eng().CreateObject("Title").AddComponent<Text>();
    title.rect = Rect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 50});  // laid out: takes no cell

    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), Window(1280, 720), placed);
    auto at = [&](const Widget& w) { return FindPlaced(placed, &w)->rect; };
    const float step = kGridCellWidth + kGridMargin, row = kGridCellHeight + kGridMargin;
    EXPECT_FLOAT_EQ(at(*levels[0]).x, kGridMargin);
    EXPECT_FLOAT_EQ(at(*levels[0]).y, kGridMargin);
    EXPECT_FLOAT_EQ(at(*levels[4]).x, kGridMargin + 4 * step);
    EXPECT_FLOAT_EQ(at(*levels[5]).x, kGridMargin) << "a full row wraps";
    EXPECT_FLOAT_EQ(at(*levels[5]).y, kGridMargin + row);
    EXPECT_FLOAT_EQ(at(back).x, kGridMargin) << "another panel starts a new row";
    EXPECT_FLOAT_EQ(at(back).y, kGridMargin + 3 * row) << "below the hidden popup's row";
    // It has a rect, so it stays out of the grid: centred at 640 with a width of 400 it starts at
    // 440, and it hangs from the top edge.
    EXPECT_FLOAT_EQ(at(title).x, 440);
    EXPECT_FLOAT_EQ(at(title).y, 0);

    // The number and the caption have no rects but their parent is a widget, so they share its
    // cell in two equal bands from the top down, in the order they were made.
    const ScreenRect cell = at(*levels[0]);
    EXPECT_FLOAT_EQ(at(digit).y, cell.y);
    EXPECT_FLOAT_EQ(at(digit).h, cell.h / 2);
    EXPECT_FLOAT_EQ(at(caption).y, cell.y + cell.h / 2);
    EXPECT_FLOAT_EQ(at(caption).w, cell.w);

    popup.SetActive(true);
    LayoutWidgets(eng(), Window(1280, 720), placed);
    // Shown at last, the button takes the row that had been held for it, so Back stays where it
    // was.
    EXPECT_FLOAT_EQ(at(*popup.GetChild(0)->GetComponent<Button>()).y, kGridMargin + 2 * row);
    EXPECT_FLOAT_EQ(at(back).y, kGridMargin + 3 * row) << "opening the popup moved nothing";
}

TEST_F(UiLayoutTest, AGridTallerThanTheWindowShrinksItsRowsToFit) {
    std::vector<Button*> rows;
    for (int i = 0; i < 15; ++i) {
        // A panel of its own for each button, because it is the change of parent that starts a new
        // row. One parent would put five in each.
        Object& panel = eng().CreateObject("Panel" + std::to_string(i));
        rows.push_back(&eng().CreateObject("Ok", &panel).AddComponent<Button>());
    }
    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), Window(640, 360), placed);
    const ScreenRect first = FindPlaced(placed, rows.front())->rect,
                     last = FindPlaced(placed, rows.back())->rect;
    EXPECT_GT(first.y, 0);
    EXPECT_LE(last.y + last.h, 360);
    // Rows must shrink and still not touch: the last starts below the bottom of the one before it.
    EXPECT_GT(last.y, FindPlaced(placed, rows[13])->rect.y + FindPlaced(placed, rows[13])->rect.h)
        << "rows still apart";
}

// Hidden panels are looked at only when a shown widget is on the grid; their rows still count then, even
// when they come after every shown one.
TEST_F(UiLayoutTest, HiddenPanelsAfterTheShownOnesStillShrinkTheGrid) {
    Button& shown = eng().CreateObject("Panel").AddComponent<Button>();
    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), Window(640, 360), placed);
    // The row's height with nothing else on the grid, kept to compare with once the hidden panels
    // are there.
    const ScreenRect alone = FindPlaced(placed, &shown)->rect;
    for (int i = 0; i < 14; ++i) {
        Object& panel = eng().CreateObject("Hidden" + std::to_string(i));
        eng().CreateObject("Ok", &panel).AddComponent<Button>();
        panel.SetActive(false);
    }
    LayoutWidgets(eng(), Window(640, 360), placed);
    // The hidden ones count towards the height of the grid but are never put in the list.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_LT(placed[0].rect.h, alone.h) << "fifteen rows in all: the shown one's row shrinks";
}

TEST_F(UiLayoutTest, HiddenWidgetsAreLeftOutButADisabledOneStillHoldsItsChildren) {
    Object& off = eng().CreateObject("Off");
    off.AddComponent<Image>();
    // An inactive object leaves the layout with all it holds. Disabling only the component, as
    // with the frame below, takes the frame's own picture away but keeps its rect for its
    // children.
    off.SetActive(false);
    Image& frame = eng().CreateObject("Frame").AddComponent<Image>();
    frame.rect = Rect({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    frame.SetEnabled(false);
    Text& label = eng().CreateObject("Label", &frame.object()).AddComponent<Text>();
    label.rect = Rect({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});

    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), Window(1280, 720), placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].widget, &label);
    EXPECT_FLOAT_EQ(placed[0].rect.x, 100);
    // The label sits in the frame's lower left corner, 100 up, and is 10 high, so its top is at
    // 720 - 110 = 610.
    EXPECT_FLOAT_EQ(placed[0].rect.y, 720 - 100 - 10);
}

TEST_F(UiLayoutTest, AWorldCanvasStandsAtItsProjectedPointSizedByDistanceAndDrawsBeforeTheScreen) {
    Object& eye = eng().CreateObject("Eye");
    eye.tag = "MainCamera";
    Camera& camera = eye.AddComponent<Camera>();  // at the origin, looking along +z, 60 degrees
    Text& hud = eng().CreateObject("Hud").AddComponent<Text>();
    Object& bar = eng().CreateObject("HealthBar");
    bar.localPosition = {0, 0, 10};
    WorldCanvas& canvas = bar.AddComponent<WorldCanvas>();
    canvas.pixelsPerMetre = 100;
    Image& fill = eng().CreateObject("Fill", &bar).AddComponent<Image>();
    // 100 canvas pixels at 100 to the metre.
    fill.rect.size = {100, 10};  // one metre wide

    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), ViewOf(eng(), 1280, 720), placed);
    ASSERT_EQ(placed.size(), 2u);
    // The hud was created first, yet the canvas comes before it, so the screen's widgets are drawn
    // on top of the world's.
    EXPECT_EQ(placed[0].widget, &fill);
    EXPECT_EQ(placed[1].widget, &hud);
    // Half the window's height over the tangent of half the view angle, divided by the distance:
    // 360 / 0.577 / 10, about 62.4 pixels for a metre at 10 metres.
    const float metre = 360 / std::tan(30 * kDeg2Rad) / 10;
    EXPECT_NEAR(placed[0].rect.w, metre, 0.01f);
    EXPECT_NEAR(placed[0].rect.Centre().x, 640, 0.01f);
    EXPECT_NEAR(placed[0].rect.Centre().y, 360, 0.01f);
    EXPECT_FALSE(placed[0].hittable) << "no camera given to resolve taps";

    // With the camera now given, the only thing that can take the bar off the list is its place
    // behind the eye.
    canvas.worldCamera = camera.HandleTo<Camera>();
    bar.localPosition = {0, 0, -10};  // behind the eye
    LayoutWidgets(eng(), ViewOf(eng(), 1280, 720), placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].widget, &hud);
}

// A health bar as the hunt sets it: one size on screen near or far, gone beyond its distance, and
// under everything on the screen.
TEST_F(UiLayoutTest, AMarkerCanvasKeepsOneSizeOnScreenAndGoesBeyondItsDistance) {
    Object& eye = eng().CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    Text& hud = eng().CreateObject("Hud").AddComponent<Text>();
    Object& bar = eng().CreateObject("HealthBar");
    WorldCanvas& canvas = bar.AddComponent<WorldCanvas>();
    canvas.screenScale = 0.5f;
    canvas.maxDistance = 25;
    Image& fill = eng().CreateObject("Fill", &bar).AddComponent<Image>();
    fill.rect.size = {120, 16};
    struct Case {
        float metres;
        bool shown;
    } cases[] = {{1, true}, {5, true}, {30, false}};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 480}}) {
        // The smaller ratio decides: 800x480 gives 0.625 and 0.667, so the scale is 0.625. The bar
        // is then 120 * 0.5 * 0.625 = 37.5 wide and 5 high, at 1 metre as at 5.
        const float canvasScale = std::min(static_cast<float>(w) / 1280, static_cast<float>(h) / 720);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(c.metres) +
                         " m");
            bar.localPosition = {0, 0.3f, c.metres};
            std::vector<PlacedWidget> placed;
            LayoutWidgets(eng(), ViewOf(eng(), w, h), placed);
            // At 30 metres the bar is past its 25 and only the hud is left.
            ASSERT_EQ(placed.size(), c.shown ? 2u : 1u);
            EXPECT_EQ(placed.back().widget, &hud) << "the screen's widgets draw over it";
            if (c.shown) {
                EXPECT_NEAR(placed[0].rect.w, 60 * canvasScale, 0.5f);
                EXPECT_NEAR(placed[0].rect.h, 8 * canvasScale, 0.5f);
            }
        }
    }
}

TEST_F(UiLayoutTest, ALayeredSubtreeDrawsAndTakesPointersOverLaterSiblingsOfALowerOrder) {
    // Anchored to all four sides with no size added, so the backdrop covers the whole window.
    const RectLayout full = Rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Object& overlay = eng().CreateObject("Overlay");
    Image& backdrop = overlay.AddComponent<Image>();
    backdrop.rect = full;
    const RectLayout middle = Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    Button& inside = eng().CreateObject("Inside", &overlay).AddComponent<Button>();
    // The same rect as the later button and the card, so at the middle of the window only the
    // order decides what the pointer meets.
    inside.rect = middle;
    UiLayer& layer = overlay.AddComponent<UiLayer>();
    // The order holds for the whole subtree: the button inside rises with the backdrop over the
    // popup at 1 and over the later button, which has no layer and comes first.
    layer.sortingOrder = 2;
    Button& later = eng().CreateObject("Later").AddComponent<Button>();
    later.rect = middle;
    Object& popup = eng().CreateObject("Popup");
    popup.AddComponent<UiLayer>().sortingOrder = 1;
    Image& card = popup.AddComponent<Image>();
    card.rect = middle;

    std::vector<PlacedWidget> placed;
    LayoutWidgets(eng(), Window(1280, 720), placed);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].widget, &later);
    EXPECT_EQ(placed[1].widget, &card);
    EXPECT_EQ(placed[2].widget, &backdrop);
    EXPECT_EQ(placed[3].widget, &inside);
    EXPECT_EQ(PointerTarget(placed, {640, 360}), &inside);
    // The point lies outside the middle rect and on the backdrop alone. The result is null because
    // the topmost widget there is no button, so the pointer stops at it.
    EXPECT_EQ(PointerTarget(placed, {10, 10}), nullptr) << "the backdrop stops pointers";

    layer.SetEnabled(false);
    LayoutWidgets(eng(), Window(1280, 720), placed);
    // Without its layer the overlay counts like any plain widget, and as it was created first it
    // is drawn first.
    EXPECT_EQ(placed[0].widget, &backdrop) << "a disabled layer leaves hierarchy order";
}

}  // namespace
}  // namespace fw::testing
