#include "hunt/ScreenIndicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

// An eye with a 60-degree view at `eyeHeight` looking along +z, the pointers on it, and one element.
struct View {
    explicit View(float eyeHeight) {
        eye.AddComponent<Camera>().fieldOfViewDeg = 60;
        eye.SetPosition({0, eyeHeight, 0});
        pointers.view = eye.GetHandle();
    }
    void Element(Vec3 at, std::shared_ptr<const Sprite> icon) {
        Object& o = eng.CreateObject("Animal");
        o.SetPosition(at);
        auto& element = o.AddComponent<NavigationElement>();
        element.indicator.onScreenIcon = element.indicator.offScreenIcon = std::move(icon);
        pointers.Refresh();
        eng.RunFrames(1, 1.0f / 60);
    }
    Engine eng;
    Object& eye = eng.CreateObject("Eye");
    ScreenIndicators& pointers = eng.CreateObject("Indicators").AddComponent<ScreenIndicators>();
};

// An edge arrow alone says which way but not to what: the element's own icon stands just inside it,
// between the arrow and the screen's centre, while a marker in view is the icon alone.
TEST(ScreenIndicatorsTest, AnEdgeArrowCarriesTheElementsIconJustInsideIt) {
    struct Case {
        float preyDeg;  // from the view's heading, clockwise
        std::size_t images;
    } cases[] = {{0, 1}, {90, 2}, {180, 2}, {-120, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("prey at " + std::to_string(c.preyDeg));
        View v(1.5f);
        auto icon = std::make_shared<Sprite>();
        icon->name = "icon_deer_yellow";
        v.Element(Quat::AngleAxis(c.preyDeg, {0, 1, 0}) * Vec3{0, 0, 20}, icon);
        const ScreenIndicators& pointers = v.pointers;
        std::vector<const Image*> images;
        for (const Image* i : pointers.object().GetComponentsInChildren<Image>())
            if (i->isActiveAndEnabled()) images.push_back(i);
        ASSERT_EQ(images.size(), c.images);
        if (c.images == 1) {
            EXPECT_EQ(images[0]->sprite, icon);
            continue;
        }
        const Image* arrow = images[0]->sprite == icon ? images[1] : images[0];
        const Image* badge = images[0]->sprite == icon ? images[0] : images[1];
        ASSERT_EQ(badge->sprite, icon);
        EXPECT_EQ(arrow->sprite->name, ScreenIndicators::ArrowSprite(pointers.shown()[0].octant));
        const Vec2 a = arrow->rect.position, b = badge->rect.position;
        EXPECT_LT(std::hypot(b.x, b.y), std::hypot(a.x, a.y) - pointers.arrowSize / 2) << "inside the arrow";
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-2f * std::hypot(a.x, a.y)) << "on its line to the centre";
    }
}

// An animal close enough that the point over it leaves the top of the view is still in view: its marker
// keeps to the top of the screen over it, and no arrow points away from it.
TEST(ScreenIndicatorsTest, AnAnimalInViewWhoseMarkerPointIsAboveTheViewKeepsItsMarkerOnScreen) {
    View v(1.0f);
    // Its marker's point, 2.4 m up, stands above the view's top.
    v.Element({0.5f, 0, 2.0f}, std::make_shared<Sprite>());
    const ScreenIndicators& pointers = v.pointers;
    ASSERT_EQ(pointers.shown().size(), 1u);
    const ScreenIndicators::Shown& shown = pointers.shown()[0];
    EXPECT_TRUE(shown.onScreen);
    EXPECT_GT(shown.at.x, 0) << "over the bear, right of the centre";
    EXPECT_LE(shown.at.y + pointers.markerSize / 2, 360.01f) << "inside the screen";
    EXPECT_GT(shown.at.y, 300);
}

}  // namespace
}  // namespace fw::testing
