#include "hunt/MinimapRadar.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fw::testing
