/*
 * Builds small widget trees in an engine, draws them into a 640x360 GL canvas and reads the pixels
 * back to check what reached the window. The checks either sample single points and compare
 * colours within a tolerance, or count matching pixels in a region. Layouts are given in the
 * 1280x720 reference canvas with y upwards, while pixels are read with y downwards, so reference
 * (x, y) is read at window (x / 2, 360 - y / 2). A change to a widget shows only after the next
 * Draw, which is why some tests draw the same engine several times.
 */
#include "desktop/ui/UiPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/WorldCanvas.h"
#include "hunt/PrizeWheel.h"
#include "support/EngineTest.h"
#include "support/GlCanvas.h"

namespace fw::testing {
namespace {

// A 640x360 window: the reference canvas at half scale, y flipped.
constexpr int kW = 640, kH = 360;
using UiPassTest = EngineTest;

// The tolerance is the sum of the three channel differences, not a limit per channel: with 12, one
// channel may be off by 12 or each by 4.
bool Near(Rgb p, Rgb c, int tolerance = 12) {
    return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= tolerance;
}
// White lettering sums to 765 and passes, while a pure red, green or blue fill sums to 255 and
// does not, so text can be counted over coloured boxes.
bool Bright(Rgb p) { return p.r + p.g + p.b > 450; }

// A sprite known by name only, which the painter draws by code.
std::shared_ptr<const Sprite> Named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Both anchors and the pivot sit at the lower left, so x and y place the rectangle's own lower
// left corner. BottomLeft(40, 40, 200, 100) covers window x 20..120 and y 290..340.
RectLayout BottomLeft(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

// The image lives on an object the engine holds, so the reference is good only as long as that
// object. Within a layer, what is created later paints over what came before, so the order of
// these calls matters.
Image& Box(Engine& e, const std::string& name, RectLayout at, Color c, Object* parent = nullptr) {
    Image& i = e.CreateObject(name, parent).AddComponent<Image>();
    i.rect = at;
    i.color = c;
    return i;
}

// White, so that Bright picks out its ink.
Text& Label(Engine& e, const std::string& text, RectLayout at, Object* parent = nullptr) {
    Text& t = e.CreateObject("Label", parent).AddComponent<Text>();
    t.rect = at;
    t.text = text;
    t.color = {1, 1, 1, 1};
    t.fontSize = 40;
    return t;
}

// Each case pairs a pixel that must have the colour with one that must not, which pins an edge or
// a gap from both sides. The button's left edge is at window x 20, so 22 is in and 18 is out.
TEST_F(UiPassTest, WidgetsPaintTheWindowWhereTheirLayoutPutsThem) {
    // A 640x360 window: the reference canvas at half scale, y flipped.
    struct Case {
        const char* what;
        std::function<void(Engine&)> build;
        int insideX, insideY;  // window pixels
        int outsideX, outsideY;
        Rgb color;
    } cases[] = {
        {"a button draws its body at its rectangle",
         [](Engine& e) { e.CreateObject("Play").AddComponent<Button>().rect = BottomLeft(40, 40, 200, 100); },
         22,
         322,
         18,
         322,
         {215, 135, 39}},  // the lead-on colour of "Play", part way down its gradient
        {"an icon draws its shape, not its box",
         [](Engine& e) {
             // The box covers window x 20..70 and y 290..340. Both samples lie inside it, so a
             // plain filled square would fail at the second one.
             Box(e, "Close", BottomLeft(40, 40, 100, 100), {1, 0, 0, 1}).sprite = Named("icon_close");
         },
         45,
         315,  // where the cross's strokes meet
         45,
         296,  // between its upper arms
         {255, 0, 0}},
        {"a panel's card rounds its corners",
         [](Engine& e) {
             // The outside sample is one pixel in from the card's upper left corner at (20, 290);
             // a square corner would be black there.
             Box(e, "Card", BottomLeft(40, 40, 200, 100), {0, 0, 0, 1}).sprite = Named("ui_panel");
         },
         70,
         315,
         21,
         291,
         {0, 0, 0}},
        {"an image half filled shows its left half only",
         [](Engine& e) {
             Image& i = e.CreateObject("Bar").AddComponent<Image>();
             i.rect = BottomLeft(0, 0, 400, 40);
             i.color = {1, 0, 0, 1};
             // The bar is 200 window pixels wide, so half of it ends at x 100 and the samples
             // stand 10 pixels to either side.
             i.SetFillAmount(0.5f);
         },
         90,
         350,
         110,
         350,
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the widgets of one out of the picture of the next.
        Engine fresh;
        c.build(fresh);
        GlCanvas canvas(kW, kH);
        REQUIRE_GL_CANVAS(canvas);
        canvas.Draw(fresh);
        EXPECT_TRUE(Near(canvas.Pixel(c.insideX, c.insideY), c.color)) << c.what;
        EXPECT_FALSE(Near(canvas.Pixel(c.outsideX, c.outsideY), c.color)) << c.what;
    }
}

TEST_F(UiPassTest, APrizeWheelTurnsClockwiseAndStopsWithItsPrizeUnderThePointer) {
    // 640x360 window: the wheel's 400-pixel image is a disc of radius 100 round (320, 180).
    Object& o = eng().CreateObject("Wheel");
    o.AddComponent<Image>().rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
    PrizeWheel& wheel = o.AddComponent<PrizeWheel>();
    // Only the third segment has a second number above zero, and the test counts on the spin
    // ending there, at index 2; otherwise the colour to expect under the pointer would not be
    // fixed.
    wheel.segments = {{10, 0}, {20, 0}, {30, 1}, {40, 0}};
    wheel.spinSeconds = 1;
    GlCanvas canvas(kW, kH);
    REQUIRE_GL_CANVAS(canvas);
    const Rgb red{230, 77, 56}, yellow{250, 194, 46}, green{56, 158, 92};
    // Window y grows downwards, so the cosine is subtracted: 0 degrees reads (320, 145), straight
    // above the hub, and 110 degrees reads (353, 192), to the right and a little below it.
    auto at = [&](float deg) {  // clockwise from the top, clear of the labels and the hub
        return canvas.Pixel(320 + static_cast<int>(std::lround(std::sin(deg * kDeg2Rad) * 35)),
                            180 - static_cast<int>(std::lround(std::cos(deg * kDeg2Rad) * 35)));
    };
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(20), red)) << "segment 0 starts at the pointer";
    EXPECT_TRUE(Near(at(110), yellow)) << "segment 1 follows clockwise";

    ASSERT_TRUE(wheel.StartSpin());
    // Half a second longer than the spin, so the wheel is at rest before the prize and the picture
    // are read.
    Seconds(1.5f);
    ASSERT_EQ(wheel.lastPrize(), 2);
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(0), green)) << "the prize segment stands under the pointer";
}

TEST_F(UiPassTest, TextInksItsLabelsRectangleAndNothingFarOutside) {
    // Latin, non-ASCII player names and a line that wraps, each in a 400x100 label at (100, 300).
    for (const char* text : {"Hunt", "Åsa Wölfin · Ñandú", "a longer line that has to wrap inside"}) {
        Engine e;
        Label(e, text, BottomLeft(100, 300, 400, 100));
        GlCanvas canvas(kW, kH);
        REQUIRE_GL_CANVAS(canvas);
        canvas.Draw(e);
        // The label spans window x 50..250, y 160..210.
        const int inside = canvas.CountWhere(Bright, 50, 250, 160, 210);
        const int all = canvas.CountWhere(Bright, 0, kW, 0, kH);
        EXPECT_GT(inside, 60) << text;
        // The label's rectangle grown by 6 pixels a side is taken from the whole window's count,
        // so any bright pixel beyond that margin fails.
        EXPECT_EQ(all - canvas.CountWhere(Bright, 44, 256, 154, 216), 0) << text << ": ink far outside";
    }
}

// The atlas's texture gets each glyph as it is first drawn, in whichever frame that is: letters new in a
// later frame show as well as the first frame's.
TEST_F(UiPassTest, LettersFirstDrawnInALaterFrameInkToo) {
    // The canvas stays outside the loop on purpose: a new one for each word would make every word
    // a first frame and test nothing.
    GlCanvas canvas(kW, kH);
    REQUIRE_GL_CANVAS(canvas);
    for (const char* text : {"Hunt", "Oxby"}) {  // no letter in common
        Engine e;
        Label(e, text, BottomLeft(100, 300, 400, 100));
        canvas.Draw(e);
        EXPECT_GT(canvas.CountWhere(Bright, 50, 250, 160, 210), 60) << text;
    }
}

TEST_F(UiPassTest, LaterLayersCoverEarlierOnesAndTheUiCoversTheWorld) {
    const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
    struct Case {
        const char* what;
        std::function<void(Engine&)> build;
        // Window (160, 270) is reference (320, 180), inside the Hud box of 200..400 by 100..200.
        // Window (5, 5) is reference (10, 710), outside that box, so it shows the green clear
        // colour unless something covers the whole window.
        Rgb expected, corner;  // at window (160, 270), and at (5, 5)
    } cases[] = {
        {"a HUD picture over the clear colour that stands in for the world",
         [&](Engine& e) { Box(e, "Hud", BottomLeft(200, 100, 200, 100), kRed); },
         {255, 0, 0},
         {0, 255, 0}},
        {"a pop-up layer over the HUD, whatever their order in the hierarchy",
         [&](Engine& e) {
             // The pop-up is created before the Hud, so creation order alone would leave the Hud
             // on top; only the sorting order can make the panel win.
             Object& popup = e.CreateObject("Popup");
             popup.AddComponent<UiLayer>().sortingOrder = 5;
             Box(e, "Panel", BottomLeft(0, 0, 1280, 720), kBlue, &popup);
             Box(e, "Hud", BottomLeft(200, 100, 200, 100), kRed);
         },
         {0, 0, 255},
         {0, 0, 255}},
        {"a half-transparent shade over the HUD blends with it",
         [&](Engine& e) {
             Box(e, "Hud", BottomLeft(200, 100, 200, 100), kRed);
             // Half of black over red 255 and over green 255 leaves about 128 in each, at the Hud
             // and at the corner.
             Box(e, "Shade", BottomLeft(0, 0, 1280, 720), {0, 0, 0, 0.5f});
         },
         {128, 0, 0},
         {0, 128, 0}},
        {"the HUD over a world canvas's health bar at the same spot",
         [&](Engine& e) {
             Object& eye = e.CreateObject("Eye");
             eye.tag = "MainCamera";
             eye.AddComponent<Camera>();
             Box(e, "Hud", BottomLeft(0, 0, 1280, 720), kRed);
             Object& bar = e.CreateObject("HealthBar");
             bar.localPosition = {0, 0, 10};
             bar.AddComponent<WorldCanvas>();
             // Far larger than a real bar, so that it competes with the Hud for the sampled
             // pixels.
             Box(e, "Fill", {}, kBlue, &bar).rect.size = {2000, 2000};
         },
         {255, 0, 0},
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        Engine e;
        c.build(e);
        GlCanvas canvas(kW, kH);
        REQUIRE_GL_CANVAS(canvas);
        canvas.Draw(e, {}, {0, 1, 0, 1});
        EXPECT_TRUE(Near(canvas.Pixel(160, 270), c.expected, 8)) << c.what;
        EXPECT_TRUE(Near(canvas.Pixel(5, 5), c.corner, 8)) << c.what;
    }
}

TEST_F(UiPassTest, AnOpaqueBackdropOfTheWholeWindowHidesTheWorldAndIsAllThatIsDrawnUnderIt) {
    Box(eng(), "Hud", BottomLeft(200, 100, 200, 100), {1, 0, 0, 1});
    // Anchors at opposite corners with a size of zero stretch the image over the whole window. It
    // comes after the Hud and so lies over it.
    Image& backdrop = Box(eng(), "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1, 1});
    Label(eng(), "Menu", BottomLeft(0, 600, 1280, 100));
    GlCanvas canvas(kW, kH);
    REQUIRE_GL_CANVAS(canvas);
    canvas.Draw(eng(), {}, {0, 1, 0, 1});
    EXPECT_TRUE(canvas.pass().hidesWorld());
    EXPECT_EQ(canvas.pass().drawCalls(), 2) << "the backdrop's batch from the backdrop on, and the title";
    EXPECT_TRUE(Near(canvas.Pixel(160, 270), {0, 0, 255}));
    EXPECT_GT(canvas.CountWhere(Bright, 0, kW, 0, 50), 0) << "the title over it";

    // Once the backdrop lets light through, the Hud below must be drawn again: half blue over red
    // gives (128, 0, 128), whereas leaving the Hud out would give (0, 128, 128) from the green
    // clear colour.
    backdrop.color.a = 0.5f;
    canvas.Draw(eng(), {}, {0, 1, 0, 1});
    EXPECT_FALSE(canvas.pass().hidesWorld());
    EXPECT_TRUE(Near(canvas.Pixel(160, 270), {128, 0, 128}));
}

TEST_F(UiPassTest, APictureShowsItsOwnColoursTintedAndCutByItsFill) {
    // Four texels, left to right: red, green, blue, half-transparent white.
    auto texture = std::make_shared<Texture>();
    texture->width = 4;
    texture->height = 1;
    // One row of four texels, four bytes each in the order red, green, blue, alpha.
    texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    Image& image = Box(eng(), "Picture", BottomLeft(0, 0, 800, 200), {1, 1, 1, 1});
    image.sprite = sprite;
    GlCanvas canvas(kW, kH);
    REQUIRE_GL_CANVAS(canvas);
    const int y = 310;  // the picture spans window x 0..400, y 260..360
    canvas.Draw(eng(), {}, {0, 0, 0, 1});
    // Texel centres land at window x 50, 150, 250 and 350.
    EXPECT_TRUE(Near(canvas.Pixel(50, y), {255, 0, 0}));
    EXPECT_TRUE(Near(canvas.Pixel(150, y), {0, 255, 0}));
    EXPECT_TRUE(Near(canvas.Pixel(250, y), {0, 0, 255}));
    EXPECT_TRUE(Near(canvas.Pixel(350, y), {128, 128, 128})) << "the texel's own alpha blends";

    image.color = {1, 1, 1, 0.5f};
    // The fill cuts the picture at window x 200 and does not squeeze it, so the green texel is
    // still found at x 150.
    image.SetFillAmount(0.5f);
    canvas.Draw(eng(), {}, {0, 0, 0, 1});
    EXPECT_TRUE(Near(canvas.Pixel(50, y), {128, 0, 0})) << "the tint's alpha";
    EXPECT_TRUE(Near(canvas.Pixel(150, y), {0, 128, 0}));
    EXPECT_TRUE(Near(canvas.Pixel(250, y), {0, 0, 0})) << "the unfilled half shows nothing";
}

TEST_F(UiPassTest, WhatHangsUnderAScrollViewsContentShowsOnlyInItsViewport) {
    // The viewport is the window's left half above its bottom 50 pixels; the content strip carries a
    // box across the whole window, one along its bottom edge and a title.
    Object& list = eng().CreateObject("List");
    // The strip has no size and no colour of its own, so it paints nothing and its children's
    // places are given from its corner.
    Image& strip = Box(eng(), "Strip", BottomLeft(0, 0, 0, 0), {0, 0, 0, 0}, &list);
    // In window pixels this is x 0..320 and y 0..310. The foot, at y 320..360, therefore falls
    // wholly below it.
    Image& view = Box(eng(), "View", BottomLeft(0, 100, 640, 620), {0, 0, 0, 0});
    Box(eng(), "Page", BottomLeft(0, 200, 1280, 200), {1, 0, 0, 1}, &strip.object());
    Box(eng(), "Foot", BottomLeft(0, 0, 1280, 80), {1, 0, 0, 1}, &strip.object());
    Label(eng(), "Wide title of the page", BottomLeft(0, 500, 1280, 100), &strip.object());
    ScrollContent& scroll = list.AddComponent<ScrollContent>();
    scroll.content = strip.HandleTo<Widget>();
    // The limit on green keeps the white title out of the count.
    auto red = [](Rgb p) { return p.r > 200 && p.g < 50; };
    GlCanvas canvas(kW, kH);
    REQUIRE_GL_CANVAS(canvas);

    // This first draw shows that red does reach the right half, so the zero counted there later is
    // the viewport's doing.
    canvas.Draw(eng());
    EXPECT_GT(canvas.CountWhere(red, 320, kW), 0) << "no viewport: nothing is cut";
    scroll.viewport = view.HandleTo<Widget>();
    canvas.Draw(eng());
    EXPECT_GT(canvas.CountWhere(red, 0, 320), 0);
    EXPECT_EQ(canvas.CountWhere(red, 320, kW), 0);
    EXPECT_EQ(canvas.CountWhere(red, 0, 320, 310, kH), 0) << "the foot is below the viewport";
    EXPECT_EQ(canvas.CountWhere(Bright, 320, kW), 0) << "the title is cut too";
    EXPECT_GT(canvas.CountWhere(Bright, 0, 320), 0);
}

}  // namespace
}  // namespace fw::testing
