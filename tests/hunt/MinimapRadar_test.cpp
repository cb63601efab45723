#include "hunt/MinimapRadar.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "hunt/ScreenIndicators.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

class MinimapRadarTest : public EngineTest {
protected:
    MinimapRadarTest() {
        player.tag = "Player";
        Object& map = eng().CreateObject("Map");
        settings = &map.AddComponent<MinimapSettings>();
        settings->radarRadius = 50;
        map.AddComponent<Image>().rect.size = {200, 200};  // 2 pixels a metre
        radar = &map.AddComponent<MinimapRadar>();
    }
    NavigationElement& Element(Vec3 at) {
        Object& o = eng().CreateObject("Thing");
        o.SetPosition(at);
        return o.AddComponent<NavigationElement>();
    }

    Object& player = eng().CreateObject("Wolf");
    MinimapSettings* settings = nullptr;
    MinimapRadar* radar = nullptr;
};

TEST_F(MinimapRadarTest, MarkersStandAtTheElementsOffsetsFromThePlayerTurnedWithItsHeading) {
    struct Case {
        bool rotate;
        float headingDeg;
        Vec3 element;
        bool shown;
        Vec2 marker;
    };
    const Case cases[] = {
        {false, 0, {10, 0, 20}, true, {20, 40}},
        {false, 90, {10, 0, 20}, true, {20, 40}},  // a north-up map ignores the heading
        {true, 90, {10, 0, 0}, true, {0, 20}},     // facing +x: what lies east is ahead
        {true, 90, {0, 0, 10}, true, {-20, 0}},    // and north to the left
        {true, 0, {0, 5, -30}, true, {0, -60}},    // height does not count
        {false, 0, {40, 0, 40}, false, {}},        // beyond the radar's 50 m
    };
    player.SetPosition({100, 0, 100});
    for (const Case& c : cases) {
        NavigationElement& e = Element(player.position() + c.element);
        settings->rotateWithPlayer = c.rotate;
        player.SetRotation(Quat::AngleAxis(c.headingDeg, {0, 1, 0}));
        radar->Refresh();
        Frames(1);
        const auto shown = radar->shownMarkers();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.element.x << "," << c.element.z;
        if (c.shown) {
            EXPECT_NEAR(shown[0]->rect.position.x, c.marker.x, 1e-3f);
            EXPECT_NEAR(shown[0]->rect.position.y, c.marker.y, 1e-3f);
        }
        eng().Destroy(e.object());
        Frames(1);
    }
}

TEST_F(MinimapRadarTest, AnElementSwitchedOffLeavesTheRadarAndTheIconAndColourComeFromTheElement) {
    NavigationElement& e = Element({5, 0, 5});
    auto icon = std::make_shared<Sprite>();
    e.radar.icon = icon;
    e.radar.iconColor = {1, 0, 0, 1};
    Frames(1);
    ASSERT_EQ(radar->shownMarkers().size(), 1u);
    EXPECT_EQ(radar->shownMarkers()[0]->sprite, icon);
    EXPECT_EQ(radar->shownMarkers()[0]->color, (Color{1, 0, 0, 1}));
    e.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(radar->shownMarkers().empty());
}

// The camera turned four ways round the wolf (the wolf's own heading apart): what lies straight ahead
// on screen is straight up on the map and shows its marker over it; what lies to the side or behind
// gets an arrow on that edge of the screen.
TEST_F(MinimapRadarTest, TheMapTurnsWithTheViewAndWhatIsOutOfViewGetsAnArrowOnItsEdge) {
    Object& eye = eng().CreateObject("Eye");
    eye.AddComponent<Camera>().fieldOfViewDeg = 60;
    radar->view = eye.GetHandle();
    auto& pointers = eng().CreateObject("Indicators").AddComponent<ScreenIndicators>();
    pointers.view = eye.GetHandle();
    player.SetRotation(Quat::AngleAxis(33, {0, 1, 0}));  // the map follows the view, not the wolf
    const float halfW = 640 - pointers.edgeMargin, halfH = 360 - pointers.edgeMargin;
    struct Case {
        float preyDeg;  // from the view's heading, clockwise
        bool onScreen;
        int octant;
        Vec2 arrowAt;
    } cases[] = {
        {0, true, 0, {}},
        {90, false, 2, {halfW, 0}},
        {180, false, 4, {0, -halfH}},
        {-90, false, 6, {-halfW, 0}},
    };
    for (float viewDeg : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const Quat view = Quat::AngleAxis(viewDeg, {0, 1, 0});
        eye.SetRotation(view);
        eye.SetPosition(player.position() + view * Vec3{0, 1.5f, -3});
        for (const Case& c : cases) {
            SCOPED_TRACE("view " + std::to_string(viewDeg) + ", prey at " + std::to_string(c.preyDeg));
            NavigationElement& prey =
                Element(player.position() + Quat::AngleAxis(viewDeg + c.preyDeg, {0, 1, 0}) * Vec3{0, 0, 20});
            prey.indicator.onScreenIcon = prey.indicator.offScreenIcon = std::make_shared<Sprite>();
            radar->Refresh();
            pointers.Refresh();
            Frames(1);
            ASSERT_EQ(radar->shownMarkers().size(), 1u);
            const Vec2 marker = radar->shownMarkers()[0]->rect.position;
            const float up = std::cos(c.preyDeg * kDeg2Rad) * 40, right = std::sin(c.preyDeg * kDeg2Rad) * 40;
            EXPECT_NEAR(marker.x, right, 1e-2f);
            EXPECT_NEAR(marker.y, up, 1e-2f);
            ASSERT_EQ(pointers.shown().size(), 1u);
            const ScreenIndicators::Shown& shown = pointers.shown()[0];
            EXPECT_EQ(shown.onScreen, c.onScreen);
            if (c.onScreen) {
                EXPECT_NEAR(shown.at.x, 0, 1e-2f) << "over the prey, straight ahead";
                EXPECT_GT(shown.at.y, 0);
            } else {
                EXPECT_EQ(shown.octant, c.octant);
                // On that edge, near its middle (the marker's point stands a little above the eye).
                if (c.arrowAt.x != 0) {
                    EXPECT_NEAR(shown.at.x, c.arrowAt.x, 1);
                    EXPECT_LT(std::fabs(shown.at.y), halfH / 4);
                } else {
                    EXPECT_NEAR(shown.at.y, c.arrowAt.y, 1);
                    EXPECT_LT(std::fabs(shown.at.x), 1);
                }
            }
            eng().Destroy(prey.object());
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace fw::testing
