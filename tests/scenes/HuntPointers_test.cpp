// The level's pointers to its prey as the window draws them: wherever a prey lies out of view, its edge
// arrow and the icon inside it keep off the HUD's controls and the map, in a small and the reference
// window with the banner's band below the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StickPad.h"
#include "hunt/ScreenIndicators.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class HuntPointersTest : public EngineTest {
protected:
    HuntPointersTest() { scenes::RegisterAll(eng()); }
};

TEST_F(HuntPointersTest, EdgeArrowsKeepOffTheControlsAndTheMap) {
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    eng().prefs().SetString(PrefKeys::Revive, "No");
    eng().LoadSceneNow(scenes::kGameplayScene);
    Frames(2);
    auto* pointers = eng().FindObjectOfType<ScreenIndicators>();
    ASSERT_NE(pointers, nullptr);
    ASSERT_FALSE(pointers->keepClear.empty());
    Object* eye = pointers->view.Get();
    ASSERT_NE(eye, nullptr);
    // Far off to every side of the view, so each lies out of it and its arrow goes round the edge.
    std::vector<Object*> prey;
    for (int a = 0; a < 360; a += 10) {
        Object& o = eng().CreateObject("Prey" + std::to_string(a));
        o.AddComponent<NavigationElement>().indicator.onScreenIcon = std::make_shared<Sprite>();
        prey.push_back(&o);
    }
    pointers->Refresh();
    for (const ScreenRect window : {ScreenRect{0, 0, 800, 480}, ScreenRect{0, 0, 1280, 720}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.w)));
        const float band = kBannerHeight * CanvasScale(window.w, window.h);
        eng().device.screenWidth = static_cast<int>(window.w);
        eng().device.screenHeight = static_cast<int>(window.h);
        eng().device.canvasBottom = static_cast<int>(std::lround(band));
        for (std::size_t i = 0; i < prey.size(); ++i) {
            const float a = static_cast<float>(i) * 10 * kDeg2Rad;
            prey[i]->SetPosition(eye->position() + eye->forward() * 4 +
                                 (eye->right() * std::sin(a) + eye->up() * std::cos(a)) * 40);
        }
        Frames(1);
        std::vector<PlacedWidget> placed;
        LayoutWidgets(eng(), ViewOf(eng(), window.w, window.h), {0, 0, window.w, window.h - band}, placed);
        std::vector<const PlacedWidget*> arrows, controls;
        for (const PlacedWidget& p : placed) {
            const Object& o = p.widget->object();
            if (o.parent() == &pointers->object())
                arrows.push_back(&p);
            else if (o.name == "MapCanvas" || dynamic_cast<const Button*>(p.widget) ||
                     dynamic_cast<const StickPad*>(p.widget) || dynamic_cast<const Slider*>(p.widget))
                controls.push_back(&p);
        }
        EXPECT_GE(arrows.size(), 2 * prey.size()) << "an arrow and an icon for each";
        ASSERT_FALSE(controls.empty());
        for (const PlacedWidget* arrow : arrows)
            for (const PlacedWidget* control : controls)
                EXPECT_FALSE(Overlap(arrow->rect, control->rect))
                    << arrow->widget->object().name << " at " << arrow->rect.x << "," << arrow->rect.y
                    << " covers " << control->widget->object().name;
    }
}

}  // namespace
}  // namespace fw::testing
