/*
 * Small scenes are drawn through a FrameCanvas and judged by what comes back: the pixel at a world
 * point, the number of red or green pixels in a span of columns, or the frame's statistics.
 * Helpers put up the eye, a coloured box or a sun, and a test then varies position, creation
 * order, quality level or material. Those readings describe the last frame drawn, so the scene
 * must be complete and Draw called before them. Cases that must not affect one another get an
 * Engine of their own, while the kept-shadow steps share one on purpose because they depend on the
 * frame before.
 */
#include "desktop/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "desktop/render/Culling.h"
#include "desktop/render/ShapeMeshes.h"
#include "engine/Camera.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "support/FrameCanvas.h"

namespace fw::testing {
namespace {

using WorldRendererTest = EngineTest;

// The leading channel must be above 90 and more than twice the others, so a lit or somewhat shaded
// red passes while grey, sky blue and near black do not. For example {200, 99, 0} is reddish and
// {200, 100, 0} is not.
bool Reddish(Rgb p) { return p.r > 90 && p.g < p.r / 2 && p.b < p.r / 2; }
bool Greenish(Rgb p) { return p.g > 90 && p.r < p.g / 2 && p.b < p.g / 2; }
// A plain sum of the channels, compared as a ratio with another spot of the same frame, so the
// tests do not depend on the absolute light level.
int Brightness(Rgb p) { return p.r + p.g + p.b; }

// `lookAt` is a point and not a direction, so the position has to be set before LookAt turns the
// eye: at {0, 1, 0} with {0, 1, 1} it looks along +z.
Object& Eye(Engine& e, Vec3 at, Vec3 lookAt) {
    Object& eye = e.CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    eye.localPosition = at;
    eye.LookAt(lookAt);
    return eye;
}

// The size goes into the shape and not into the object's scale. The component is returned so that
// a caller can change its kind and size, or reach the object through object().
ShapeRenderer& Box(Engine& e, const char* name, Vec3 at, float size, Color color) {
    Object& o = e.CreateObject(name);
    o.localPosition = at;
    ShapeRenderer& s = o.AddComponent<ShapeRenderer>();
    s.size = {size, size, size};
    s.color = color;
    return s;
}

// A sun shining along `along`.
Environment& Sun(Engine& e, Vec3 along) {
    // The object is not moved from where it is created, so the point given to LookAt serves as the
    // direction of the light.
    Object& o = e.CreateObject("Sky");
    o.LookAt(along);
    return o.AddComponent<Environment>();
}

TEST_F(WorldRendererTest, AShapeLandsOnTheSideOfTheScreenItStandsOnAndNothingBehindTheEyeShows) {
    struct Case {
        Vec3 at;
        bool left, right;
    } cases[] = {
        {{-2, 0, 6}, true, false},
        {{2, 0, 6}, false, true},
        {{0, 0, -6}, false, false},
    };
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    // The halves are columns 0 to 159 and 160 to 319. The box behind the eye expects neither, so a
    // single red pixel anywhere fails it.
    for (const Case& c : cases) {
        Engine fresh;
        Eye(fresh, {0, 0, 0}, {0, 0, 1});
        Box(fresh, "Rock", c.at, 1, {1, 0, 0, 1});
        canvas.Draw(fresh);
        const int half = canvas.width() / 2;
        EXPECT_EQ(canvas.CountWhere(Reddish, 0, half) > 0, c.left) << c.at.x << "," << c.at.z;
        EXPECT_EQ(canvas.CountWhere(Reddish, half, canvas.width()) > 0, c.right) << c.at.x << "," << c.at.z;
    }
}

TEST_F(WorldRendererTest, ANearObjectHidesOneBehindItWhicheverIsDrawnFirst) {
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    for (bool nearFirst : {true, false}) {
        Engine fresh;
        Eye(fresh, {0, 1, 0}, {0, 1, 1});
        // The near box's front face is at z = 4 and reaches 1 m from the eye's axis, a slope of
        // 1/4 = 0.25. The far box's front face is at z = 9, and the point sampled on it is 2.5 m
        // off the axis both ways, a slope of 2.5/9 = 0.28, so it shows just past the near box's
        // corner. Moving or resizing either box needs these slopes checked again.
        auto nearBox = [&] { Box(fresh, "Near", {0, 1, 5}, 2, {0, 1, 0, 1}); };
        auto farBox = [&] { Box(fresh, "Far", {0, 1, 12}, 6, {1, 0, 0, 1}); };
        if (nearFirst)
            nearBox(), farBox();
        else
            farBox(), nearBox();
        canvas.Draw(fresh);
        EXPECT_TRUE(Greenish(canvas.At({0, 1, 4}))) << "near first: " << nearFirst;
        EXPECT_TRUE(Reddish(canvas.At({2.5f, 3.5f, 9}))) << "the far box shows round the near one";
    }
}

TEST_F(WorldRendererTest, AShadowDarkensTheGroundUnderAnObjectAndNotBesideIt) {
    FrameCanvas canvas(320, 200);
    REQUIRE_GL_CANVAS(canvas);
    for (bool shadows : {true, false}) {
        Engine fresh;
        fresh.device.qualityLevel = shadows ? 1 : 0;  // the lowest preset has no shadows
        Eye(fresh, {0, 10, -8}, {1, 0, 0});
        Sun(fresh, {1, -1, 0});  // a box 2 m up throws its shadow 2 m along +x
        // Box makes a 1 m cube, which the next two lines turn into a plane 40 m square.
        ShapeRenderer& ground = Box(fresh, "Ground", {0, 0, 0}, 1, {0.8f, 0.8f, 0.8f, 1});
        ground.kind = ShapeRenderer::Kind::Plane;
        ground.size = {40, 0, 40};
        Box(fresh, "Block", {0, 2, 0}, 1, {0.2f, 0.2f, 0.8f, 1});
        canvas.Draw(fresh);
        // The block spans 1.5 to 2.5 m in height, so at this slant its shadow covers x from 1 to 3
        // and z from -0.5 to 0.5. {2, 0, 0} is its middle, and both spots read for `beside` are
        // clear of it.
        const int under = Brightness(canvas.At({2, 0, 0}));
        // The darker of two lit spots is the yardstick, so a shadow has to be darker than both. If
        // it reads 500, the spot under the block must be below 350 with shadows and above 450
        // without.
        const int beside = std::min(Brightness(canvas.At({-2, 0, 0})), Brightness(canvas.At({2, 0, -2.5f})));
        if (shadows)
            EXPECT_LT(under, beside * 7 / 10) << under << " vs " << beside;
        else
            EXPECT_GT(under, beside * 9 / 10) << under << " vs " << beside;
    }
}

// What stands still is drawn into a kept shadow map, so the frames after the first copy it and draw only
// what moves; a still mesh that is moved, or a new sun, must still show its shadow where it now falls.
TEST_F(WorldRendererTest, KeptShadowsFollowWhatMovesAndWhatIsMoved) {
    FrameCanvas canvas(320, 200);
    REQUIRE_GL_CANVAS(canvas);
    eng().device.qualityLevel = 1;
    Eye(eng(), {0, 10, -8}, {1, 0, 0});
    Environment& sun = Sun(eng(), {1, -1, 0});  // 2 m up throws a shadow 2 m along +x
    ShapeRenderer& ground = Box(eng(), "Ground", {0, 0, 0}, 1, {0.8f, 0.8f, 0.8f, 1});
    ground.kind = ShapeRenderer::Kind::Plane;
    ground.size = {40, 0, 40};
    Object& still = eng().CreateObject("Still");
    still.localPosition = {0, 2, 0};
    still.localScale = {1, 1, 1};
    // This box is a MeshRenderer and the other a ShapeRenderer, and the steps rely on the
    // difference: moving the mesh redraws the kept map, while moving the shape does not.
    still.AddComponent<MeshRenderer>().mesh = std::make_shared<MeshData>(UnitBox());
    ShapeRenderer& moving = Box(eng(), "Moving", {0, 2, 3}, 1, {0.2f, 0.2f, 0.8f, 1});
    // The lit spot at {-3, 0, -3} is read from the same frame. Both boxes stay at x = 0 and throw
    // their shadows toward +x, so none reaches it.
    auto shaded = [&](Vec3 at) {
        return Brightness(canvas.At(at)) < Brightness(canvas.At({-3, 0, -3})) * 7 / 10;
    };
    // The steps run in order on one engine and one canvas, each judged against the frame before
    // it: "nothing moved" expects no redraw only because the first frame has filled the kept map.
    // Reordering them changes the right values of `redrawn`.
    struct Step {
        const char* what;
        Vec3 still, moving;
        bool redrawn;
    } steps[] = {
        {"first frame", {0, 2, 0}, {0, 2, 3}, true},
        {"nothing moved", {0, 2, 0}, {0, 2, 3}, false},
        {"the shape moved", {0, 2, 0}, {0, 2, 5}, false},
        {"the mesh moved", {0, 2, -4}, {0, 2, 5}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        still.localPosition = s.still;
        moving.object().localPosition = s.moving;
        canvas.Draw(eng());
        EXPECT_EQ(canvas.stats().shadowRedrawn, s.redrawn);
        EXPECT_TRUE(shaded({s.still.x + 2, 0, s.still.z}));
        EXPECT_TRUE(shaded({s.moving.x + 2, 0, s.moving.z}));
        // This reads the place the moving box is not using: z = 5 while it stands at 3, and z = 3
        // once it has gone to 5, where a stale shadow would remain.
        EXPECT_FALSE(shaded({2, 0, s.moving.z == 3 ? 5.0f : 3.0f})) << "no shadow left behind";
        // Only the last step takes the mesh away from z = 0, so only then must its old shadow at
        // {2, 0, 0} be gone.
        if (s.still.z != 0) {
            EXPECT_FALSE(shaded({2, 0, 0})) << "no shadow left behind";
        }
    }
    // Nothing but the light turns here, so a redraw can come only from the new direction.
    sun.object().LookAt({1, -1, 1});
    canvas.Draw(eng());
    EXPECT_TRUE(canvas.stats().shadowRedrawn) << "a new sun";
}

TEST_F(WorldRendererTest, FogTintsFarObjectsTowardTheSkyAndTheHorizonMeetsIt) {
    Object& eye = Eye(eng(), {0, 1.5f, 0}, {0, 1.5f, 1});
    eye.GetComponent<Camera>()->farClip = 300;
    Environment& env = Sun(eng(), {0.3f, -1, 0.4f});
    env.fogMode = Environment::FogMode::Linear;
    // With fog from 5 to 45 m, the near box's front face at z = 7 is about (7 - 5) / 40 = 5%
    // fogged and the far one's at z = 37 about 80%. That is why red still leads in the first and
    // blue in the second.
    env.fogStart = 5;
    env.fogEnd = 45;
    env.fogColor = env.skyHorizon = {0.2f, 0.4f, 0.9f, 1};
    Box(eng(), "Near", {-2, 1.5f, 8}, 2, {1, 0, 0, 1});
    Box(eng(), "Far", {10, 1.5f, 40}, 6, {1, 0, 0, 1});
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    canvas.Draw(eng());
    const Rgb nearBox = canvas.At({-2, 1.5f, 7}), farBox = canvas.At({10, 1.5f, 37});
    EXPECT_GT(nearBox.r, nearBox.b) << "near: little fog";
    EXPECT_GT(farBox.b, farBox.r) << "far: mostly fog";
    // The point is at the eye's own height, so it falls on the horizon, and far enough right
    // (120/250 = 0.48) to miss the far box, whose edge is at 13/37 = 0.35. The expected values are
    // the fog colour in bytes: 0.9 * 255 is about 230 and 0.2 * 255 is 51.
    const Rgb horizon = canvas.At({120, 1.5f, 250});
    EXPECT_NEAR(horizon.b, 230, 30) << "the sky at the horizon is the fog's colour";
    EXPECT_NEAR(horizon.r, 51, 30);
}

// The sky pass draws the scene's sky material over the air's gradient: none lends nothing.
TEST_F(WorldRendererTest, TheScenesSkyMaterialColoursTheSkyItDraws) {
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    for (bool tinted : {false, true}) {
        Engine fresh;
        Eye(fresh, {0, 1.5f, 0}, {0, 1.5f, 1});
        Environment& env = Sun(fresh, {0.3f, -1, -0.4f});
        env.fogMode = Environment::FogMode::None;
        // Horizon and zenith are the same blue and fog is off, so the sky material is the one
        // thing that differs between the two passes. Untinted, the sky has red near 51 and cannot
        // pass as reddish.
        env.skyHorizon = env.skyZenith = {0.2f, 0.4f, 0.9f, 1};
        if (tinted) fresh.device.skyMaterial = {"red", {1, 0, 0, 1}, 1};
        canvas.Draw(fresh);
        const Rgb horizon = canvas.At({0, 1.5f, 250});
        EXPECT_EQ(Reddish(horizon), tinted) << horizon.r << " " << horizon.g << " " << horizon.b;
        EXPECT_EQ(horizon.b > 200, !tinted);
    }
}

TEST_F(WorldRendererTest, ASkinnedMeshsVerticesFollowTheirBone) {
    // A bar 2 m tall: its lower half on bone 0, its upper half on bone 1, which moves 2 m to +x.
    MeshData halves;
    for (float lift : {0.0f, 1.0f}) {
        // Taken before this half's vertices are added: the box's indices count from its own first
        // vertex, so the second half's must be shifted past the first's or they would draw the
        // lower box again.
        const auto base = static_cast<std::uint32_t>(halves.vertices.size());
        for (MeshVertex v : UnitBox().vertices) {
            v.position = {v.position.x * 0.4f, v.position.y + 0.5f + lift, v.position.z * 0.4f};
            v.joints = {static_cast<std::uint8_t>(lift > 0 ? 1 : 0), 0, 0, 0};
            v.color = {1, 0, 0, 1};
            halves.vertices.push_back(v);
        }
        for (std::uint32_t i : UnitBox().indices) halves.indices.push_back(base + i);
    }
    // The bounds have to follow the last vertex added, since they are worked out from the finished
    // bar.
    halves.RecomputeBounds();
    Eye(eng(), {0, 1, -6}, {0, 1, 0});
    Object& body = eng().CreateObject("Body");
    SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = std::make_shared<MeshData>(halves);
    // One matrix per bone, indexed by the vertices' joints: bone 0 leaves the lower half in place
    // and bone 1 carries the upper half to x = 2. The points read below lie on the bar's front
    // face, at z = -0.2.
    skin.palette = {Mat4::Identity(), Mat4::Translation({2, 0, 0})};
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    canvas.Draw(eng());
    EXPECT_TRUE(Reddish(canvas.At({0, 0.5f, -0.2f}))) << "the lower half stays";
    EXPECT_TRUE(Reddish(canvas.At({2, 1.5f, -0.2f}))) << "the upper half went with its bone";
    EXPECT_FALSE(Reddish(canvas.At({0, 1.5f, -0.2f}))) << "and is gone from where it rested";
}

TEST_F(WorldRendererTest, InstancesAreCutByTheFrustumTheDrawDistanceAndTheDensity) {
    // Eight copies ahead of the eye at z = 5, 10, ... 40 and two behind it.
    InstancedMesh& im = eng().CreateObject("Trees").AddComponent<InstancedMesh>();
    im.mesh = std::make_shared<MeshData>(UnitBox());
    for (int i = 1; i <= 8; ++i)
        im.instances.push_back(Mat4::Translation({0, 0, 5.0f * static_cast<float>(i)}));
    for (float z : {-10.0f, -20.0f}) im.instances.push_back(Mat4::Translation({0, 0, z}));
    // The same eye as the one drawn from below: at the origin, looking along +z.
    const Frustum view =
        Frustum::Of(Perspective(60, 16.0f / 9, 0.1f, 1000) * ViewMatrix({}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    // Near, far, culled and thinned add up to the ten copies in each row. A draw distance of 22
    // keeps z = 5 to 20 and culls four ahead and two behind; 44 at a scale of 0.5 comes to the
    // same. A detail distance of 12 leaves z = 5 and 10 near and sends six to the LOD mesh. At
    // half density five copies are thinned, and of the other five four are ahead and one is
    // behind, so a thinned copy is not also counted as culled.
    struct Case {
        const char* what;
        float drawDistance, lodDistance, density, distanceScale;
        bool lod, thinnable;
        std::size_t near, far, culled, thinned;
    } cases[] = {
        {"all ahead drawn, all behind culled", 100, 40, 1, 1, false, false, 8, 0, 2, 0},
        {"past the draw distance culled", 22, 40, 1, 1, false, false, 4, 0, 6, 0},
        {"the preset's distance scale shortens it", 44, 80, 1, 0.5f, false, false, 4, 0, 6, 0},
        {"past the detail distance drawn with the LOD mesh", 100, 12, 1, 1, true, false, 2, 6, 2, 0},
        {"half the density keeps every other copy", 100, 40, 0.5f, 1, false, true, 4, 0, 1, 5},
        {"density leaves what is not vegetation alone", 100, 40, 0.5f, 1, false, false, 8, 0, 2, 0},
    };
    // One cut serves all the cases, so the counts hold only if CutInstances starts it afresh on
    // each call.
    InstanceCut cut;
    for (const Case& c : cases) {
        im.drawDistance = c.drawDistance;
        im.lodDistance = c.lodDistance;
        im.lodMesh = c.lod ? im.mesh : nullptr;
        im.thinnable = c.thinnable;
        CutInstances(im, Mat4::Identity(), view, {}, c.density, c.distanceScale, cut);
        EXPECT_EQ(cut.near.size(), c.near) << c.what;
        EXPECT_EQ(cut.far.size(), c.far) << c.what;
        EXPECT_EQ(cut.culled, c.culled) << c.what;
        EXPECT_EQ(cut.thinned, c.thinned) << c.what;
    }

    // The frame draws what the cut kept, and says so.
    im.lodMesh = nullptr;
    // The loop leaves its last case's settings on the mesh. Clearing them, with no thinning and a
    // distance of 100, makes the first row's counts the ones to expect: 8 drawn and 2 culled.
    im.thinnable = false;
    im.drawDistance = 100;
    Eye(eng(), {0, 0, 0}, {0, 0, 1});
    // The canvas comes after the cases above because they need no GL, and so are checked before it
    // is asked for.
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    canvas.Draw(eng());
    EXPECT_EQ(canvas.stats().instancesDrawn, 8u);
    EXPECT_EQ(canvas.stats().instancesCulled, 2u);
}

// A copy a camera fades draws a share of its pixels (a dither); the others of the set draw in full.
TEST_F(WorldRendererTest, AFadedCopyKeepsTheShareOfItsPixelsItsFadeSays) {
    Eye(eng(), {0, 0, 0}, {0, 0, 1});
    Sun(eng(), {0, -1, 0.3f});
    InstancedMesh& im = eng().CreateObject("Bushes").AddComponent<InstancedMesh>();
    MeshData red = UnitBox();
    for (auto& v : red.vertices) v.color = {1, 0, 0, 1};
    im.mesh = std::make_shared<MeshData>(red);
    // The copies mirror each other about the eye's axis and the sun has no sideways part, so
    // unfaded they cover about the same number of red pixels. The left one can then measure the
    // right one.
    im.instances = {Mat4::Translation({-1, 0, 5}), Mat4::Translation({1, 0, 5})};
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    const int half = canvas.width() / 2;
    struct Case {
        float visibility;
        float share;  // of the solid copy's red pixels
    } cases[] = {{1, 1}, {0.3f, 0.3f}, {0, 0}};
    for (const Case& c : cases) {
        // Index 1 is the copy at x = 1, which lies wholly in the right half of the picture.
        im.SetFade(1, c.visibility);
        canvas.Draw(eng());
        const int solid = canvas.CountWhere(Reddish, 0, half),
                  faded = canvas.CountWhere(Reddish, half, canvas.width());
        // This keeps the division below away from zero and the share from resting on a handful of
        // pixels. At 0.3 the share may be from 0.22 to 0.38.
        ASSERT_GT(solid, 100);
        EXPECT_NEAR(static_cast<float>(faded) / static_cast<float>(solid), c.share, 0.08f) << c.visibility;
    }
}

// Held as it is made or packed as it is uploaded (the ground, kept for the run), with an index list of
// its own or a shared one, the mesh draws the same picture.
TEST_F(WorldRendererTest, ALargeMeshDrawsThePiecesInViewAndNoHolesHeldPackedOrNot) {
    // A flat field of 80 x 80 cells, 200 m across, seen from over its middle looking north.
    auto field = std::make_shared<MeshData>();
    constexpr int kCells = 80;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            MeshVertex v;
            v.position = {static_cast<float>(i) * 2.5f - 100, 0, static_cast<float>(j) * 2.5f - 100};
            // Blue steps through 0, 0.1 and 0.2 from column to column, so a wrongly fetched vertex
            // can alter the picture, yet the field stays green enough for Greenish.
            v.color = {0, 0.8f, 0.1f * static_cast<float>(i % 3), 1};
            field->vertices.push_back(v);
        }
    for (std::uint32_t j = 0; j < kCells; ++j)
        for (std::uint32_t i = 0; i < kCells; ++i) {
            // A row holds 81 vertices, one more than its cells. The first cell has a = 0, b = 1, c
            // = 81 and d = 82, giving triangles 0, 81, 82 and 0, 82, 1; the field comes to 80 * 80
            // * 2 = 12800.
            const std::uint32_t a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
            for (std::uint32_t k : {a, c, d, a, d, b}) field->indices.push_back(k);
        }
    field->RecomputeBounds();
    // Only the packed vertices and the shared index list are filled, and the ordinary lists stay
    // empty. RecomputeBounds therefore has to work from the packed form, and the checks below want
    // exactly the same corners.
    auto packed = std::make_shared<MeshData>();
    for (const MeshVertex& v : field->vertices) packed->packed.push_back(Pack(v));
    packed->sharedIndices = std::make_shared<const std::vector<std::uint32_t>>(field->indices);
    packed->RecomputeBounds();
    EXPECT_EQ(packed->boundsMin, field->boundsMin);
    EXPECT_EQ(packed->boundsMax, field->boundsMax);

    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    std::vector<Rgb> first;
    // The mesh as made must come first, because its pixels are what the packed one is compared
    // with.
    for (const MeshPtr& mesh : {MeshPtr(field), MeshPtr(packed)}) {
        const bool isPacked = mesh == packed;
        SCOPED_TRACE(isPacked ? "packed" : "as made");
        Engine fresh;
        fresh.CreateObject("Field").AddComponent<MeshRenderer>().mesh = mesh;
        Eye(fresh, {0, 3, 0}, {0, 0, 20});
        canvas.Draw(fresh);
        // Half of the 12800 triangles is 6400. The eye stands over the middle, so a mesh drawn
        // whole would go past that.
        EXPECT_LT(canvas.stats().triangles, field->indices.size() / 3 / 2)
            << "the pieces behind the eye stay out";
        EXPECT_GT(canvas.CountWhere(Greenish, 0, canvas.width(), canvas.height() * 3 / 5),
                  canvas.width() * canvas.height() / 3)
            << "the ground in view is whole";
        std::vector<Rgb> pixels;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.Pixel(x, y));
        if (!isPacked) {
            first = pixels;
            continue;
        }
        // Every channel must match exactly: both forms go through the same view, so there is no
        // tolerance for packing.
        std::size_t differ = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            differ += pixels[i].r != first[i].r || pixels[i].g != first[i].g || pixels[i].b != first[i].b;
        EXPECT_EQ(differ, 0u) << "pixels unlike the mesh as made";
    }
}

TEST_F(WorldRendererTest, TheUiDrawsOverTheWorld) {
    Eye(eng(), {0, 1, 0}, {0, 1, 1});
    // The wall's front face is 5 m ahead and reaches 10 m to each side, so it fills the view and
    // whatever is not red is the badge.
    Box(eng(), "Wall", {0, 1, 15}, 20, {1, 0, 0, 1});
    Image& badge = eng().CreateObject("Badge").AddComponent<Image>();
    badge.rect = {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {400, 300}};
    badge.color = {0, 1, 0, 1};
    FrameCanvas canvas(320, 180);
    REQUIRE_GL_CANVAS(canvas);
    canvas.Draw(eng());
    // This must stop the test when nothing was placed, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(canvas.frame().placed().empty());
    // The badge's place is taken from the drawn frame and not worked out from its rect, so the
    // check follows wherever the layout put it on this small canvas.
    const ScreenRect r = canvas.frame().placed().front().rect;
    const Vec2 c = r.Centre();
    EXPECT_TRUE(Greenish(canvas.Mean(static_cast<int>(c.x), static_cast<int>(c.y))));
    EXPECT_TRUE(Reddish(canvas.Mean(canvas.width() - 20, 20))) << "the world shows beside it";
}

}  // namespace
}  // namespace fw::testing
