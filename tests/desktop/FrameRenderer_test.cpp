/*
 * Draws small scenes on a 320x180 software canvas and judges the picture by counting pixels that
 * pass a colour test. Each scene has an eye tagged MainCamera. The last two tests draw one scene
 * twice and add a component in between, so the change in the counts shows what that component did
 * to the drawing.
 */
#include "desktop/FrameRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/ShapeRenderer.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"
#include "support/SoftwareCanvas.h"

namespace fw::testing {
namespace {

using FrameRendererTest = EngineTest;

// Accepts dark reds as well as bright ones: 91,29,29 passes, 90,0,0 does not.
bool Reddish(Rgb p) { return p.r > 90 && p.g < 30 && p.b < 30; }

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
        // A new engine per case keeps the previous case's rock out of the picture.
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
        // Splits the picture at column 160; a rock at x -2 may put red only to the left of it.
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
    // The red shape added later fails this on green and blue, so the second count can reach zero
    // once the outline is gone.
    auto light = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    canvas.Draw(eng());
    EXPECT_GT(canvas.CountWhere(light, 0, canvas.width()), 0);

    wolf.AddComponent<ShapeRenderer>().color = {1, 0, 0, 1};
    canvas.Draw(eng());
    EXPECT_EQ(canvas.CountWhere(light, 0, canvas.width()), 0);
}

TEST_F(FrameRendererTest, ANavigationSurfaceStandsInForGroundOnlyWhereTheEnvironmentDrawsNone) {
    Object& eye = eng().CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    eye.localPosition = {0, 5, 0};
    eye.LookAt({0, 0, 8});
    Object& env = eng().CreateObject("Environment");
    // Kept inactive until the geometry is set, so the surface never becomes active without its
    // field.
    env.SetActive(false);
    NavMeshInput field;
    field.AddGround({-20, 0, -20}, {20, 0, 20});
    env.AddComponent<NavMeshSurface>().geometry = field;
    env.SetActive(true);
    auto greenish = [](Rgb p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    SoftwareCanvas canvas(320, 180);
    ASSERT_TRUE(canvas.ok());
    canvas.Draw(eng());
    // 320 * 40 is 12800 of the 57600 pixels, as much as 40 full rows.
    EXPECT_GT(canvas.CountWhere(greenish, 0, canvas.width()), 320 * 40);

    // The floor is a child of the environment object, and its 40 by 40 size matches the field,
    // which runs from -20 to 20.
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
