// The clearing behind the main menu: covered on the first frames (the menu shows before any world is
// drawn), then seen through a veil, the wolf in view and clear of the menu's buttons all through the
// camera's swing.
#include "scenes/MenuClearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/CameraView.h"
#include "desktop/UiLayout.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "scenes/MainMenuScene.h"
#include "support/ScreenTest.h"

namespace fw::testing {
namespace {

using MenuClearingTest = ScreenTest;

// Gives the smallest box around the wolf's mesh vertices once each is moved by the object's
// transform and projected through the view. The corners start far out on the wrong side, so the
// first vertex that projects sets all four. A vertex that ToScreen rejects adds nothing.
ScreenRect OnScreen(const Object& wolf, const CameraView& view) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const MeshVertex& v : wolf.GetComponent<SkinnedMeshRenderer>()->mesh->vertices) {
        Vec2 p;
        if (!view.ToScreen(wolf.TransformPoint(v.position), p)) continue;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so boxes that only share an edge stand apart: one spanning x 0 to 10
// does not overlap one starting at x 10.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(MenuClearingTest, TheMenuOpensCoveredThenShowsTheWolfClearOfItsButtonsAllThroughTheSwing) {
    eng().RegisterScene(scenes::kMainScene, scenes::BuildMainMenuScene);
    Open(scenes::kMainScene);
    // On a first visit the daily calendar lies over the menu's buttons, so it has to be claimed
    // before they can be judged.
    Tap("ClaimButton");
    Image& cover = *Obj("Canvas").GetComponent<Image>();
    EXPECT_EQ(cover.color.a, 1) << "the first frames cover the world";
    const Object& wolf = Obj("MenuWolf");
    // 25 steps of two seconds follow the camera for 50 seconds. Time runs before the first check,
    // so the cover has two seconds to thin from opaque to a veil.
    for (int step = 0; step < 25; ++step) {
        Seconds(2);
        EXPECT_LT(cover.color.a, 0.3f);
        for (auto [w, h] :
             {std::pair{1280.0f, 720.0f}, std::pair{800.0f, 480.0f}, std::pair{1920.0f, 1080.0f}}) {
            const CameraView view = ViewOf(eng(), w, h);
            const ScreenRect body = OnScreen(wolf, view);
            SCOPED_TRACE(std::to_string(step * 2) + " s, " + std::to_string(static_cast<int>(w)));
            EXPECT_TRUE(body.x >= 0 && body.y >= 0 && body.x + body.w <= w && body.y + body.h <= h)
                << body.x << "," << body.y << " " << body.w << "x" << body.h;
            // Widgets are laid out again for each window, through the same view the wolf was
            // projected with, so both rectangles are in the same pixels.
            std::vector<PlacedWidget> placed;
            LayoutWidgets(eng(), view, placed);
            for (const char* button : {"PlayButton", "SettingsButton", "WheelButton"}) {
                const PlacedWidget* p = FindPlaced(placed, Obj(button).GetComponent<Button>());
                ASSERT_NE(p, nullptr) << button;
                EXPECT_FALSE(Overlap(p->rect, body)) << "the wolf is behind " << button;
            }
        }
    }
}

}  // namespace
}  // namespace fw::testing
