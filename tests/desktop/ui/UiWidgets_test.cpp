/*
 * Draws a button, a half-filled image and a prize wheel into a 640 by 360 GlCanvas and compares
 * single pixels with expected colours. Each scene is laid out in canvas units from the bottom
 * left, two to a window pixel, and read back in window pixels from the top left. The wheel is
 * drawn before and after its spin, since the pixels show the last frame drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/PrizeWheel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "support/GlCanvas.h"

namespace fw::testing {
namespace {

using UiWidgetsTest = EngineTest;

// The differences of the three channels are added up, so 12 is the allowance for the whole colour,
// not for each channel.
bool Near(Rgb p, Rgb c) { return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= 12; }

// Measures from the canvas's bottom left corner: a box at height 40 and 100 tall covers window y
// 290..340.
RectLayout BottomLeft(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

TEST_F(UiWidgetsTest, WidgetsPaintTheWindowWhereTheirLayoutPutsThem) {
    // A 640x360 window: the reference canvas at half scale, y flipped.
    struct Case {
        const char* what;
        std::function<void(Engine&)> build;
        // A pair of probes straddles one edge: 22 is just inside the button, whose left edge is at
        // window x 20, and 18 just outside.
        int insideX, insideY;  // window pixels
        int outsideX, outsideY;
        Rgb color;
    } cases[] = {
        {"a button draws its body at its rectangle",
         [](Engine& e) { e.CreateObject("Play").AddComponent<Button>().rect = BottomLeft(40, 40, 200, 100); },
         22,
         292,
         18,
         292,
         {51, 92, 148}},
        {"an image half filled shows its left half only",
         [](Engine& e) {
             Image& i = e.CreateObject("Bar").AddComponent<Image>();
             i.rect = BottomLeft(0, 0, 400, 40);
             i.color = {1, 0, 0, 1};
             // Half of a bar 200 window pixels wide ends at x 100, between the probes at 90 and
             // 110.
             i.SetFillAmount(0.5f);
         },
         90,
         350,
         110,
         350,
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        c.build(fresh);
        GlCanvas canvas(640, 360);
        REQUIRE_GL_CANVAS(canvas);
        canvas.Draw(fresh);
        EXPECT_TRUE(Near(canvas.Pixel(c.insideX, c.insideY), c.color)) << c.what;
        EXPECT_FALSE(Near(canvas.Pixel(c.outsideX, c.outsideY), c.color)) << c.what;
    }
}

TEST_F(UiWidgetsTest, APrizeWheelTurnsClockwiseAndStopsWithItsPrizeUnderThePointer) {
    // 640x360 window: the wheel's 400-pixel image is a disc of radius 100 round (320, 180).
    Object& o = eng().CreateObject("Wheel");
    o.AddComponent<Image>().rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
    PrizeWheel& wheel = o.AddComponent<PrizeWheel>();
    // Segment 2 alone has a non-zero second number, which is why the test can name the prize in
    // advance.
    wheel.segments = {{10, 0}, {20, 0}, {30, 1}, {40, 0}};
    wheel.spinSeconds = 1;
    GlCanvas canvas(640, 360);
    REQUIRE_GL_CANVAS(canvas);
    const Rgb red{230, 77, 56}, yellow{250, 194, 46}, green{56, 158, 92};
    // Turns an angle into a window pixel 35 from the centre; y is subtracted because it grows
    // downwards, so 0 degrees is (320, 145).
    auto at = [&](float deg) {  // clockwise from the top, clear of the labels and the hub
        return canvas.Pixel(320 + static_cast<int>(std::lround(std::sin(deg * kDeg2Rad) * 35)),
                            180 - static_cast<int>(std::lround(std::cos(deg * kDeg2Rad) * 35)));
    };
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(20), red)) << "segment 0 starts at the pointer";
    EXPECT_TRUE(Near(at(110), yellow)) << "segment 1 follows clockwise";

    ASSERT_TRUE(wheel.StartSpin());
    // Half a second more than the spin takes, so the wheel has stopped.
    Seconds(1.5f);
    ASSERT_EQ(wheel.lastPrize(), 2);
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(0), green)) << "the prize segment stands under the pointer";
}

}  // namespace
}  // namespace fw::testing
