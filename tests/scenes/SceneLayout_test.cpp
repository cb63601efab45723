// The front-end scenes as a player sees them in a window of the reference shape, a squarer and a much
// wider one: on the topmost layer every control inside the window is whole, answers a click at its
// centre and overlaps no other, and no two labels share space; the controls a case names are
// reachable, those it hides are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "engine/MemoryPrefStore.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "progress/PrefKeys.h"
#include "scenes/AnimalSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ThemeLevelScene.h"
#include "support/ScreenTest.h"
#include "support/WidgetKinds.h"

namespace fw::testing {
namespace {

// A rectangle can be inside, offscreen or neither. In a window 1280 wide, one 100 wide at x 1280
// is offscreen, while at x 1250 it is neither: it is cut by the edge, which ExpectPlayable reports
// as a failure.
struct Window {
    float w, h;
    bool Inside(const ScreenRect& r) const {
        return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h;
    }
    bool Offscreen(const ScreenRect& r) const {
        return r.x + r.w <= 0 || r.x >= w || r.y + r.h <= 0 || r.y >= h;
    }
};
constexpr Window kReference{1280, 720};
// The shapes are 16:9, 4:3 and about 2.4:1, so a layout that holds only at the reference ratio
// shows up.
constexpr Window kWindows[] = {kReference, {1024, 768}, {2560, 1080}};

// Edges may touch: a control ending at x 100 and another starting at x 100 do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class SceneLayoutTest : public ScreenTest {
protected:
    SceneLayoutTest() {
        eng().RegisterScene(scenes::kMainScene, scenes::BuildMainMenuScene);
        eng().RegisterScene(scenes::kAnimalSelectionScene, scenes::BuildAnimalSelectionScene);
        eng().RegisterScene(scenes::kThemeLevelScene, scenes::BuildThemeLevelScene);
    }
    // Returns a snapshot. The widget pointers lead to the live scene but the rectangles do not
    // follow it, so call this again after a frame, a scroll or a change of window.
    std::vector<PlacedWidget> Placed(Window window = kReference) {
        std::vector<PlacedWidget> placed;
        LayoutWidgets(eng(), ViewOf(eng(), window.w, window.h), placed);
        return placed;
    }
    // On the topmost layer: controls in the window are whole, take a click at their centre and stand
    // apart; labels are whole and apart.
    void ExpectPlayable(const std::vector<PlacedWidget>& placed, Window window) {
        int top = 0;
        // The highest layer that holds any widget is the one a player can use. When a panel is
        // open, the controls beneath it are left out of the checks.
        for (const PlacedWidget& p : placed) top = std::max(top, LayerOf(p.widget));
        // These point into placed, which must stay unchanged while they are in use.
        std::vector<const PlacedWidget*> controls, labels;
        for (const PlacedWidget& p : placed) {
            if (LayerOf(p.widget) != top) continue;
            if (IsControl(p.widget)) controls.push_back(&p);
            // An empty label draws nothing, so it may lie anywhere, even across other labels.
            auto* t = dynamic_cast<const Text*>(p.widget);
            if (t && !t->text.empty() && !window.Offscreen(p.rect)) labels.push_back(&p);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const PlacedWidget& p = *controls[i];
            const std::string& name = p.widget->object().name;
            if (window.Offscreen(p.rect)) continue;  // another page of a list
            EXPECT_TRUE(window.Inside(p.rect)) << name << " is cut by the window's edge";
            // The pointer is tested against all placed widgets, not only the controls gathered
            // here, so a picture or panel that swallows the click is caught too.
            EXPECT_EQ(PointerTarget(placed, p.rect.Centre()), p.widget) << name << " does not take a click";
            // Starting at i + 1 compares each pair once. Controls on another page are still in the
            // list, but they cannot overlap one that lies wholly inside the window.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(p.rect, controls[j]->rect))
                    << name << " overlaps " << controls[j]->widget->object().name;
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(window.Inside(labels[i]->rect))
                << labels[i]->widget->object().name << " is cut by the window's edge";
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(labels[i]->rect, labels[j]->rect))
                    << "labels " << labels[i]->widget->object().name << " and "
                    << labels[j]->widget->object().name;
        }
    }
    // A click at the centre of `name`'s control reaches that control.
    bool Reachable(const std::vector<PlacedWidget>& placed, const std::string& name,
                   Window window = kReference) {
        // Takes the first control on the named object, as an object may carry a picture and a
        // button together. The answer is false if the object, a control on it or its placement is
        // missing, or if the window cuts it. The window must be the one placed was laid out for.
        Object* o = eng().Find(name);
        Widget* w = nullptr;
        for (Widget* each : o ? o->GetComponents<Widget>() : std::vector<Widget*>{})
            if (!w && IsControl(each)) w = each;
        const PlacedWidget* p = w ? FindPlaced(placed, w) : nullptr;
        return p && window.Inside(p->rect) && PointerTarget(placed, p->rect.Centre()) == w;
    }
};

// Each case opens a scene with a given level counter, taps its way to a panel and then checks that
// state in every window. The taps run in order, since a button such as SettingsClose can only be
// used once its panel is open.
TEST_F(SceneLayoutTest, EveryScreenAndPanelCanBeReadAndClicked) {
    struct Case {
        const char* what;
        const char* scene;
        int counter;  // the newest open level
        std::vector<std::string> taps;
        std::vector<std::string> reachable;
        std::vector<std::string> covered;  // on screen, but not to be clicked now
    } cases[] = {
        {"menu on a first visit: the calendar is due",
         scenes::kMainScene,
         0,
         {},
         {"ClaimButton", "DoubleRewardButton", "TapToContinue"},
         {"PlayButton", "NameField"}},
        {"menu",
         scenes::kMainScene,
         0,
         {"ClaimButton"},
         {"PlayButton", "SettingsButton", "WheelButton", "NameField", "SaveName"},
         {}},
        {"settings",
         scenes::kMainScene,
         0,
         {"ClaimButton", "SettingsButton"},
         {"MusicSlider", "SoundSlider", "VibrationOn", "VibrationOff", "SettingsClose"},
         {"PlayButton"}},
        {"prize wheel",
         scenes::kMainScene,
         0,
         {"ClaimButton", "WheelButton"},
         {"SpinNowButton", "FreeSpinButton", "WheelClose"},
         {"SettingsButton"}},
        {"menu loading",
         scenes::kMainScene,
         0,
         {"ClaimButton", "PlayButton"},
         {},
         {"PlayButton", "WheelButton"}},
        {"showroom, owned wolf",
         scenes::kAnimalSelectionScene,
         0,
         {},
         {"BackButton", "PrevButton", "NextButton", "PlayButton", "RosterButton"},
         {}},
        {"showroom, wolf for sale",
         scenes::kAnimalSelectionScene,
         0,
         {"NextButton"},
         {"BuyButton", "TestDriveButton", "NextButton"},
         {}},
        {"roster",
         scenes::kAnimalSelectionScene,
         0,
         {"RosterButton", "Pick0"},
         {"Pick0", "Pick4", "TryOnceButton", "BuyWolfButton", "RosterBack"},
         {"BackButton"}},
        {"levels, first theme",
         scenes::kThemeLevelScene,
         0,
         {},
         {"Level0", "LevelList", "BackButton", "SkipButton"},
         {}},
        {"levels, second theme after the wolf notice",
         scenes::kThemeLevelScene,
         15,
         {"NoticeOk"},
         {"Level10", "Level15", "LevelList"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is set up before Open because the scene reads it while being built. With an
        // empty store the daily calendar is due each time, which is why the menu cases tap
        // ClaimButton first.
        eng().SetPrefs(std::make_unique<MemoryPrefStore>());  // each case a first visit
        prefs().SetInt(PrefKeys::Chapter1lvlunlock, c.counter);
        Open(c.scene);
        for (const std::string& name : c.taps) {
            // A tap that finds no target ends the test here, as the checks after it would judge
            // the wrong screen. The frame that follows lets the panel open before the next tap.
            ASSERT_TRUE(Tap(name)) << name;
            Frames(1);
        }
        for (const Window& window : kWindows) {
            SCOPED_TRACE(std::to_string(static_cast<int>(window.w)) + "x" +
                         std::to_string(static_cast<int>(window.h)));
            // Only the layout is redone for each window. The scene stays as the taps left it, so
            // all three shapes are judged in the same state.
            const std::vector<PlacedWidget> placed = Placed(window);
            ExpectPlayable(placed, window);
            for (const std::string& name : c.reachable) EXPECT_TRUE(Reachable(placed, name, window)) << name;
            for (const std::string& name : c.covered) EXPECT_FALSE(Reachable(placed, name, window)) << name;
        }
    }
}

TEST_F(SceneLayoutTest, TheLevelListShowsTheThemeItsScrollBarPointsAt) {
    // Level 25 lies in the third theme, so levels of all three pages can be looked for.
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 25);
    Open(scenes::kThemeLevelScene);
    Tap("NoticeOk");
    Frames(1);
    struct Case {
        float scroll;
        const char* shown;
        const char* hidden;
    } cases[] = {{0.99f, "Level25", "Level15"}, {0, "Level5", "Level15"}, {0.5f, "Level15", "Level25"}};
    for (const Case& c : cases) {
        Get<Scrollbar>("LevelList").SetValue(c.scroll);
        // The list follows the bar during a frame. Laying out straight after SetValue would still
        // measure the old page.
        Frames(1);
        const std::vector<PlacedWidget> placed = Placed();
        EXPECT_TRUE(Reachable(placed, c.shown)) << c.scroll;
        const PlacedWidget* hidden = FindPlaced(placed, Obj(c.hidden).GetComponent<Widget>());
        // A level on another page is still placed, only outside the window, so a missing placement
        // is a failure and not a sign that it is hidden.
        ASSERT_NE(hidden, nullptr);
        // Offscreen is stricter than not reachable: a neighbouring page that peeks in at the edge
        // would fail here.
        EXPECT_TRUE(kReference.Offscreen(hidden->rect)) << c.hidden << " at " << c.scroll;
    }
}

// Arrow keys and the d-pad move the focus across the pages of the level list; the list turns to the page
// of the focused level, so the focus never rests on a level out of sight.
TEST_F(SceneLayoutTest, TheLevelListTurnsToThePageOfTheFocusedLevel) {
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 25);
    Open(scenes::kThemeLevelScene);
    Tap("NoticeOk");
    Seconds(1);
    std::vector<PlacedWidget> placed = Placed();
    // Tells the input code where a button stands so it can find the neighbour in the pressed
    // direction. It reads placed by reference, so the layout renewed after each press is the one
    // the next press uses. A button that was not placed gets false and its centre is left alone.
    eng().input.screenCentre = [&](const Component& button, Vec2& centre) {
        const PlacedWidget* p = FindPlaced(placed, dynamic_cast<const Widget*>(&button));
        // Layout y grows downwards while navigation takes up as positive, so y is negated. A
        // rectangle at x 100, y 200, 80 wide and 40 high has its centre at (140, -220). Without
        // the sign, up and down would be swapped.
        if (p) centre = {p->rect.x + p->rect.w / 2, -(p->rect.y + p->rect.h / 2)};
        return p != nullptr;
    };
    eng().input.focus = Get<Button>("Level20").HandleTo<Component>();
    // Each press starts from where the last one ended, so the order matters. A page holds two rows
    // of five: from Level20 left passes BackButton and lands on Level14, the end of the upper row
    // one page back. Right passes SkipButton and returns to Level20. Down reaches Level25, and
    // left from there goes to Level19, the end of the lower row.
    struct Case {
        Action press;
        const char* focused;
    } cases[] = {{Action::NavigateLeft, "BackButton"},  {Action::NavigateLeft, "Level14"},
                 {Action::NavigateRight, "SkipButton"}, {Action::NavigateRight, "Level20"},
                 {Action::NavigateDown, "Level25"},     {Action::NavigateLeft, "Level19"}};
    for (const Case& c : cases) {
        eng().input.Tap(InputSource::Keyboard, c.press);
        // The second gives the list time to turn its page before the positions are taken again.
        Seconds(1);
        placed = Placed();
        const Button* focused = FocusedButton(eng());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->object().name, c.focused);
        // The right focus is not enough: the list must also have turned, or the focused level
        // would sit outside the window.
        EXPECT_TRUE(Reachable(placed, c.focused)) << c.focused << " out of sight";
    }
}

// The wolf on the turntable, whichever wolf and wherever it has turned to, stands clear of every panel,
// chip, label and button of the showroom, with and without a notice under its name.
TEST_F(SceneLayoutTest, TheShowroomWolfIsNeverCovered) {
    Open(scenes::kAnimalSelectionScene);
    // Finds the wolf's box in the window. Every vertex has to project, as one that does not would
    // leave the box too small and hide an overlap.
    auto wolfOnScreen = [&](const Object& wolf, const CameraView& view) {
        // While the loop runs, w and h hold the largest x and y, not a size. The return below
        // turns them into width and height.
        ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};  // min corner, then max corner until the end
        for (const MeshVertex& v : wolf.GetComponent<SkinnedMeshRenderer>()->mesh->vertices) {
            Vec2 p;
            EXPECT_TRUE(view.ToScreen(wolf.TransformPoint(v.position), p));
            r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.w, p.x), std::max(r.h, p.y)};
        }
        return ScreenRect{r.x, r.y, r.w - r.x, r.h - r.y};
    };
    // Says whether a widget would hide anything: a label only with text in it, a picture only if
    // it is not fully transparent, and otherwise only a control. Layout holders that draw nothing
    // may lie over the wolf.
    auto covers = [](const Widget* w) {
        if (auto* t = dynamic_cast<const Text*>(w)) return !t->text.empty();
        if (auto* i = dynamic_cast<const Image*>(w)) return i->color.a > 0;
        return IsControl(w);
    };
    // The pass without a notice has to come first, since the taps that raise the notice are not
    // undone.
    for (bool notice : {false, true}) {
        if (notice) {
            Tap("NextButton");
            Frames(1);
            Tap("BuyButton");  // too few coins: says so under the wolf's name
            Frames(1);
            ASSERT_TRUE(Shown("ShowroomNotice"));
        }
        // Wolves are switched on directly and not through the showroom's buttons, so the notice
        // stays up for all six.
        for (int i = 0; i < 6; ++i) {
            Object& wolf = Obj("Wolf" + std::to_string(i));
            wolf.SetActive(true);
            // Twelve turns from 0 to 330 degrees show the wolf side-on, where it is widest, as
            // well as head-on.
            for (float turn = 0; turn < 360; turn += 30) {
                // No frame runs inside these loops, so nothing in the scene turns the wolf again
                // before it is measured.
                wolf.localRotation = Quat::AngleAxis(turn, {0, 1, 0});
                for (const Window& window : kWindows) {
                    const CameraView view = ViewOf(eng(), window.w, window.h);
                    const ScreenRect body = wolfOnScreen(wolf, view);
                    EXPECT_TRUE(window.Inside(body)) << "wolf " << i << " at " << turn;
                    // The menus' banner takes a band off the bottom of the canvas, not of the world.
                    const float band = kBannerHeight * CanvasScale(window.w, window.h);
                    // The first canvas fills the window; the second ends above the banner. The
                    // wolf's box is the same for both because the view does not change, while
                    // widgets tied to the bottom move up towards it.
                    for (const ScreenRect& canvas : {ScreenRect{0, 0, window.w, window.h},
                                                     ScreenRect{0, 0, window.w, window.h - band}}) {
                        std::vector<PlacedWidget> placed;
                        LayoutWidgets(eng(), view, canvas, placed);
                        for (const PlacedWidget& p : placed)
                            EXPECT_FALSE(covers(p.widget) && Overlap(p.rect, body))
                                << p.widget->object().name << " covers wolf " << i << " turned " << turn
                                << " in " << window.w << "x" << window.h << (notice ? " with a notice" : "")
                                << (canvas.h < window.h ? " over a banner" : "");
                    }
                }
            }
            // Switched off again so that the wolves tried so far do not pile up on the turntable.
            wolf.SetActive(false);
        }
    }
}

}  // namespace
}  // namespace fw::testing
