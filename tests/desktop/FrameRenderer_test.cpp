#include "desktop/FrameRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/Camera.h"
#include "engine/PrizeWheel.h"
#include "engine/ShapeRenderer.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "support/SoftwareCanvas.h"

namespace fw::testing {
namespace {

using FrameRendererTest = EngineTest;

bool Near(Rgb p, Rgb c) { return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= 12; }
bool Reddish(Rgb p) { return p.r > 90 && p.g < 30 && p.b < 30; }

RectLayout BottomLeft(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

TEST_F(FrameRendererTest, WidgetsPaintTheWindowWhereTheirLayoutPutsThem) {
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
         292,
         18,
         292,
         {51, 92, 148}},
        {"an image half filled shows its left half only",
         [](Engine& e) {
             Image& i = e.CreateObject("Bar").AddComponent<Image>();
             i.rect = BottomLeft(0, 0, 400, 40);
             i.color = {1, 0, 0, 1};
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
        SoftwareCanvas canvas(640, 360);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        canvas.Draw(fresh);
        EXPECT_TRUE(Near(canvas.Pixel(c.insideX, c.insideY), c.color)) << c.what;
        EXPECT_FALSE(Near(canvas.Pixel(c.outsideX, c.outsideY), c.color)) << c.what;
    }
}

TEST_F(FrameRendererTest, AShapeLandsOnTheSideOfTheScreenItStandsOnAndNothingBehindTheEyeShows) {
    struct Case {
        Vec3 at;
        bool left, right;
    } cases[] = {
        {{-2, 0, 6}, true, false},
        {{2, 0, 6}, false, true},
        {{0, 0, -6}, false, false},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Object& eye = fresh.CreateObject("Eye");
        eye.tag = "MainCamera";
        eye.AddComponent<Camera>();
        Object& rock = fresh.CreateObject("Rock");
        rock.localPosition = c.at;
        rock.AddComponent<ShapeRenderer>().color = {1, 0, 0, 1};
        SoftwareCanvas canvas(320, 180);
        ASSERT_TRUE(canvas.ok());
        canvas.Draw(fresh);
        const int half = canvas.width() / 2;
        EXPECT_EQ(canvas.CountWhere(Reddish, 0, half) > 0, c.left) << c.at.x << "," << c.at.z;
        EXPECT_EQ(canvas.CountWhere(Reddish, half, canvas.width()) > 0, c.right) << c.at.x << "," << c.at.z;
    }
}

TEST_F(FrameRendererTest, AColliderWithoutAShapeIsOutlinedAndOneWithAShapeIsNot) {
    Object& eye = eng().CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    Object& wolf = eng().CreateObject("Wolf");
    wolf.localPosition = {0, 0, 5};
    wolf.AddComponent<SphereCollider>();
    SoftwareCanvas canvas(320, 180);
    ASSERT_TRUE(canvas.ok());
    auto light = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    canvas.Draw(eng());
    EXPECT_GT(canvas.CountWhere(light, 0, canvas.width()), 0);

    wolf.AddComponent<ShapeRenderer>().color = {1, 0, 0, 1};
    canvas.Draw(eng());
    EXPECT_EQ(canvas.CountWhere(light, 0, canvas.width()), 0);
}

TEST_F(FrameRendererTest, APrizeWheelTurnsClockwiseAndStopsWithItsPrizeUnderThePointer) {
    // 640x360 window: the wheel's 400-pixel image is a disc of radius 100 round (320, 180).
    Object& o = eng().CreateObject("Wheel");
    o.AddComponent<Image>().rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
    PrizeWheel& wheel = o.AddComponent<PrizeWheel>();
    wheel.segments = {{10, 0}, {20, 0}, {30, 1}, {40, 0}};
    wheel.spinSeconds = 1;
    SoftwareCanvas canvas(640, 360);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    const Rgb red{230, 77, 56}, yellow{250, 194, 46}, green{56, 158, 92};
    auto at = [&](float deg) {  // clockwise from the top, clear of the labels and the hub
        return canvas.Pixel(320 + static_cast<int>(std::lround(std::sin(deg * kDeg2Rad) * 35)),
                            180 - static_cast<int>(std::lround(std::cos(deg * kDeg2Rad) * 35)));
    };
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(20), red)) << "segment 0 starts at the pointer";
    EXPECT_TRUE(Near(at(110), yellow)) << "segment 1 follows clockwise";

    ASSERT_TRUE(wheel.StartSpin());
    Seconds(1.5f);
    ASSERT_EQ(wheel.lastPrize(), 2);
    canvas.Draw(eng());
    EXPECT_TRUE(Near(at(0), green)) << "the prize segment stands under the pointer";
}

TEST_F(FrameRendererTest, ANavigationSurfaceStandsInForGroundOnlyWhereTheEnvironmentDrawsNone) {
    Object& eye = eng().CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    eye.localPosition = {0, 5, 0};
    eye.LookAt({0, 0, 8});
    Object& env = eng().CreateObject("Environment");
    env.SetActive(false);
    NavMeshInput field;
    field.AddGround({-20, 0, -20}, {20, 0, 20});
    env.AddComponent<NavMeshSurface>().geometry = field;
    env.SetActive(true);
    auto greenish = [](Rgb p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    SoftwareCanvas canvas(320, 180);
    ASSERT_TRUE(canvas.ok());
    canvas.Draw(eng());
    EXPECT_GT(canvas.CountWhere(greenish, 0, canvas.width()), 320 * 40);

    auto& floor = eng().CreateObject("Floor", &env).AddComponent<ShapeRenderer>();
    floor.kind = ShapeRenderer::Kind::Plane;
    floor.size = {40, 0, 40};
    floor.color = {1, 0, 0, 1};
    canvas.Draw(eng());
    EXPECT_EQ(canvas.CountWhere(greenish, 0, canvas.width()), 0);
    EXPECT_GT(canvas.CountWhere(Reddish, 0, canvas.width()), 320 * 40);
}

}  // namespace
}  // namespace fw::testing
