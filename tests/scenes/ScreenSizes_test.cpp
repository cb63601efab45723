// Every screen and panel as a player sees it in a small, the reference and a large window, the banner's
// band kept clear as the game keeps it: no two controls on the topmost layer overlap, every text fits
// its box and the window, and in the small window every control is at least 40 pixels on its short
// side, which a fingertip can hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/DesktopReviewService.h"
#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "desktop/ui/GlyphAtlas.h"
#include "engine/MemoryPrefStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/WorldCanvas.h"
#include "progress/PrefKeys.h"
#include "scenes/Scenes.h"
#include "support/ScreenTest.h"
#include "support/WidgetKinds.h"

namespace fw::testing {
namespace {

struct Size {
    float w, h;
};
// The smallest window must stay first: ExpectFit applies the fingertip rule where the width equals
// that of entry 0.
constexpr Size kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}};
constexpr float kFingertip = 40;  // window pixels, in the smallest window

// Two rectangles overlap when their spans cross on both axes by more than the tolerance. A control
// covering x 0 to 100 and another starting at x 100 pass, since 100.01 < 100 is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float e = 0.01f;  // bands that meet may differ in the last bits
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// True when no part shows, and touching the border from outside counts as that: in an 800 wide
// window a rectangle at x 800 is offscreen, one at x 799 is not. A partly visible rectangle
// therefore still goes through the fit checks.
bool Offscreen(const ScreenRect& r, Size s) {
    return r.x + r.w <= 0 || r.x >= s.w || r.y + r.h <= 0 || r.y >= s.h;
}
// Half a pixel past any edge is accepted, so rounding in the layout does not fail a text that sits
// flush with the window.
bool Inside(const ScreenRect& r, Size s) {
    constexpr float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.x + r.w <= s.w + e && r.y + r.h <= s.h + e;
}

class ScreenSizesTest : public ScreenTest {
protected:
    ScreenSizesTest() {
        scenes::RegisterAll(eng());
        RegisterEmpty("none");
    }
    // As the window lays it out: the canvas above the banner's band.
    std::vector<PlacedWidget> Placed(Size s) {
        std::vector<PlacedWidget> placed;
        // The banner's height is in canvas units, so it is scaled to window pixels before it is
        // taken off the canvas height. The view still gets the full window size.
        const float band = kBannerHeight * CanvasScale(s.w, s.h);
        LayoutWidgets(eng(), ViewOf(eng(), s.w, s.h), {0, 0, s.w, s.h - band}, placed);
        return placed;
    }
    // Works in two passes: the first finds the highest layer in use, the second checks the widgets
    // on that layer, because an open panel covers what lies beneath it. Widgets under a
    // WorldCanvas are left out of both passes, so they can neither raise the top layer nor fail a
    // check.
    void ExpectFit(const std::vector<PlacedWidget>& placed, Size s) {
        int top = 0;
        for (const PlacedWidget& p : placed)
            if (!p.widget->object().GetComponentInParent<WorldCanvas>())
                top = std::max(top, LayerOf(p.widget));
        // Points into `placed`, which must stay unchanged until the pairs are compared below.
        std::vector<const PlacedWidget*> controls;
        for (const PlacedWidget& p : placed) {
            if (p.widget->object().GetComponentInParent<WorldCanvas>() || LayerOf(p.widget) != top) continue;
            if (Offscreen(p.rect, s)) continue;  // another page of a list
            const std::string& name = p.widget->object().name;
            if (IsControl(p.widget)) {
                controls.push_back(&p);
                // The shorter side decides, so a wide but flat button fails. The larger windows
                // are not held to this size.
                if (s.w == kSizes[0].w) {
                    EXPECT_GE(std::min(p.rect.w, p.rect.h), kFingertip - 0.01f)
                        << name << " is " << p.rect.w << "x" << p.rect.h;
                }
            }
            // Controls that are not texts leave the loop here; they are already collected for the
            // overlap check. An empty text draws nothing and needs no room.
            auto* t = dynamic_cast<const Text*>(p.widget);
            if (!t || t->text.empty()) continue;
            EXPECT_TRUE(Inside(p.rect, s)) << name << " \"" << t->text << "\" leaves the window";
            // Without a ready glyph atlas the text cannot be measured. The position, size and
            // overlap checks still run, so the test loses only the text measurements.
            if (!atlas.ready()) continue;
            // The text is measured at a whole pixel size: font size 30 at scale 0.75 gives 22.5,
            // which rounds to 23. The wrap width is cut down to whole pixels and kept at 1 or
            // more, so that a collapsed box still gives the layout a positive width.
            const int px = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * p.scale));
            const ui::TextBlock block =
                atlas.Layout(t->text, px, std::max(1, static_cast<int>(p.rect.w)), t->face);
            EXPECT_LE(block.width, p.rect.w + 1) << name << " \"" << t->text << "\" is wider than its box";
            // Height gets more slack than width: a box 40 pixels high accepts a block of up to 40
            // × 1.15 + 2 = 48 pixels.
            EXPECT_LE(block.height, p.rect.h * 1.15f + 2)
                << name << " \"" << t->text << "\" is taller than its box (" << block.height << " in "
                << p.rect.h << ")";
        }
        // Starting j after i compares each pair once and never a control with itself.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i]->rect, controls[j]->rect))
                    << controls[i]->widget->object().name << " overlaps "
                    << controls[j]->widget->object().name;
    }
    ui::GlyphAtlas atlas;
};

TEST_F(ScreenSizesTest, EveryScreenAndPanelFitsSmallReferenceAndLargeWindows) {
    // A case is a route to one screen: `prefs` are stored before the scene opens, `shows` are
    // objects switched on directly once it is open, and `taps` are buttons pressed in order after
    // that. A button that a panel reveals must therefore come after the tap that opens the panel.
    struct Case {
        const char* what;
        const char* scene;
        std::vector<std::pair<std::string, int>> prefs;
        std::vector<std::string> shows;
        std::vector<std::string> taps;
    } cases[] = {
        {"calendar", scenes::kMainScene, {}, {}, {}},
        {"main menu", scenes::kMainScene, {}, {}, {"ClaimButton"}},
        {"settings", scenes::kMainScene, {}, {}, {"ClaimButton", "SettingsButton"}},
        {"prize wheel", scenes::kMainScene, {}, {}, {"ClaimButton", "WheelButton"}},
        {"quit prompt", scenes::kMainScene, {}, {}, {"ClaimButton", "QuitButton"}},
        {"loading", scenes::kMainScene, {}, {}, {"ClaimButton", "PlayButton"}},
        {"showroom", scenes::kAnimalSelectionScene, {}, {}, {}},
        {"showroom, wolf for sale", scenes::kAnimalSelectionScene, {}, {}, {"NextButton"}},
        {"roster", scenes::kAnimalSelectionScene, {}, {}, {"RosterButton", "Pick0"}},
        {"levels, first theme", scenes::kThemeLevelScene, {}, {}, {}},
        {"new wolf notice", scenes::kThemeLevelScene, {{PrefKeys::Chapter1lvlunlock, 3}}, {}, {}},
        {"levels, second theme",
         scenes::kThemeLevelScene,
         {{PrefKeys::Chapter1lvlunlock, 15}},
         {},
         {"NoticeOk"}},
        {"levels, third theme",
         scenes::kThemeLevelScene,
         {{PrefKeys::Chapter1lvlunlock, 25}},
         {},
         {"NoticeOk"}},
        {"the ending", scenes::kThemeLevelScene, {{PrefKeys::Chapter1lvlunlock, 30}}, {}, {"NoticeOk"}},
        {"a level", scenes::kGameplayScene, {}, {}, {}},
        {"pause", scenes::kGameplayScene, {}, {}, {"PauseBtn"}},
        {"revive offer", scenes::kGameplayScene, {}, {"RevivePanel"}, {}},
        {"not enough coins", scenes::kGameplayScene, {}, {"RevivePanel"}, {"ReviveCoinsBtn"}},
        {"level complete", scenes::kGameplayScene, {}, {"CompletePanel"}, {}},
        {"level failed", scenes::kGameplayScene, {}, {"FailedPanel"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng().SetPrefs(std::make_unique<MemoryPrefStore>());  // each case a first visit
        // Has to follow SetPrefs, which swaps in a new store; a value written earlier would stay
        // behind in the old one.
        prefs().SetString(PrefKeys::Revive, "No");
        for (const auto& [key, value] : c.prefs) prefs().SetInt(key, value);
        Open(c.scene);
        for (const std::string& name : c.shows) Obj(name).SetActive(true);
        Frames(2);  // past the level's curtain
        for (const std::string& name : c.taps) {
            // A button that cannot be tapped ends the whole test, not just this case, since the
            // checks below would otherwise measure the wrong screen.
            ASSERT_TRUE(Tap(name)) << name;
            Frames(1);
        }
        // The screen is reached once and then laid out three times, so the sizes are compared in
        // the same game state.
        for (Size s : kSizes) {
            SCOPED_TRACE(std::to_string(static_cast<int>(s.w)) + "x" + std::to_string(static_cast<int>(s.h)));
            ExpectFit(Placed(s), s);
        }
    }
}

// The rating prompt comes while the complete panel is up: in every window it sits beside or under the
// panel, clear of every control and text on it, and inside the window.
TEST_F(ScreenSizesTest, TheRatingDialogLeavesTheCompletePanelClear) {
    // The concrete type is kept beside the engine's service pointer, because the test starts the
    // prompt itself and asks whether it is up.
    auto review = std::make_shared<DesktopReviewService>();
    eng().services.review = review;
    eng().SetPrefs(std::make_unique<MemoryPrefStore>());
    prefs().SetString(PrefKeys::Revive, "No");
    Open(scenes::kGameplayScene);
    Obj("CompletePanel").SetActive(true);
    Frames(2);
    // Launching takes the ticket from a finished request, so the request comes first. Without the
    // assertion after it, a prompt that never opened would surface only later, as a missing card.
    review->LaunchReviewFlow(review->RequestReviewFlow().result().ticket);
    ASSERT_TRUE(review->asking());
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.w)) + "x" + std::to_string(static_cast<int>(s.h)));
        // The order matters: the overlays decide the canvas left for the widgets, the widgets are
        // laid out in it, and only then can the dialog be kept clear of them. Its rectangle is
        // read after that last step.
        OverlayFrame frame = BuildOverlays(eng(), s.w, s.h);
        std::vector<PlacedWidget> placed;
        LayoutWidgets(eng(), ViewOf(eng(), s.w, s.h), frame.canvas, placed);
        KeepReviewClear(frame, placed);
        ASSERT_TRUE(frame.card);
        const ScreenRect dialog = frame.card->panel;
        EXPECT_TRUE(Inside(dialog, s));
        int checked = 0;
        for (const PlacedWidget& p : placed) {
            bool onPanel = false;
            // A widget belongs to the panel when it or any ancestor has the panel's name, so
            // nested controls and texts are found too.
            for (const Object* o = &p.widget->object(); o; o = o->parent())
                onPanel |= o->name == "CompletePanel";
            auto* t = dynamic_cast<const Text*>(p.widget);
            if (!onPanel || Offscreen(p.rect, s) || !(IsControl(p.widget) || (t && !t->text.empty())))
                continue;
            ++checked;
            EXPECT_FALSE(Overlap(dialog, p.rect)) << "the dialog covers " << p.widget->object().name;
        }
        // Guards against an empty pass: if the panel's name or layout changed and nothing matched,
        // the overlap checks would never run. At least five widgets must have been compared.
        EXPECT_GT(checked, 4) << "the panel's controls and texts were not found";
    }
}

}  // namespace
}  // namespace fw::testing
