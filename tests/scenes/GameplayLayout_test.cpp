// The gameplay scene as a player sees it in a 1280x720 window: in each situation the controls it offers
// are whole, take a click at their centre and stand apart, its labels do not run into each other, and
// what lies under an open panel cannot be clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/CameraView.h"
#include "desktop/UiLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

constexpr float kW = 1280, kH = 720;

class GameplayLayoutTest : public EngineTest {
protected:
    GameplayLayoutTest() { scenes::RegisterAll(eng()); }

    void EnterFirstLevel() {
        eng().prefs().SetInt(PrefKeys::levelNo, 0);
        eng().prefs().SetString(PrefKeys::Revive, "No");
        eng().LoadSceneNow(scenes::kGameplayScene);
        Frames(1);
    }

    Widget* ControlOf(const std::string& name) {
        Object* o = eng().Find(name);
        if (!o) return nullptr;
        if (auto* b = o->GetComponent<Button>()) return b;
        return o->GetComponent<Slider>();
    }
    // Where `name` stands when a click at its centre reaches it, whole inside the window; else nothing.
    const ScreenRect* Clickable(const std::vector<PlacedWidget>& placed, const std::string& name) {
        Widget* w = ControlOf(name);
        const PlacedWidget* p = w ? FindPlaced(placed, w) : nullptr;
        if (!p || p->rect.x < 0 || p->rect.y < 0 || p->rect.x + p->rect.w > kW || p->rect.y + p->rect.h > kH)
            return nullptr;
        return PointerTarget(placed, p->rect.Centre()) == w ? &p->rect : nullptr;
    }
};

// Touching is apart: bands that meet may differ in the last bits.
bool Apart(const ScreenRect& a, const ScreenRect& b) {
    constexpr float e = 0.01f;  // pixels
    return a.x + e >= b.x + b.w || b.x + e >= a.x + a.w || a.y + e >= b.y + b.h || b.y + e >= a.y + a.h;
}

TEST_F(GameplayLayoutTest, EachSituationOffersItsControlsWholeAndApart) {
    struct Case {
        const char* what;
        std::function<void(Gamemanager&)> setUp;
        std::vector<std::string> offered;
        std::vector<std::string> covered;
    };
    auto show = [](ObjectHandle panel) { panel->SetActive(true); };
    const Case cases[] = {
        {"hunting", [](Gamemanager&) {}, {"JumpBtn", "BiteBtn", "PauseBtn", "SkipBtn"}, {}},
        {"at a carcass",
         [](Gamemanager& gm) { gm.eatBtn->object().SetActive(true); },
         {"EatBtn", "JumpBtn", "BiteBtn", "PauseBtn", "SkipBtn"},
         {}},
        {"paused",
         [&](Gamemanager&) { TapButton(eng(), "PauseBtn"); },
         {"ResumeBtn", "PauseRestartBtn", "PauseHomeBtn"},
         {"JumpBtn", "BiteBtn", "SkipBtn"}},
        {"revive offer",
         [&](Gamemanager& gm) { show(gm.gameRevivepanel); },
         {"ReviveCoinsBtn", "ReviveVideoBtn", "GiveUpBtn"},
         {"JumpBtn", "PauseBtn"}},
        {"not enough coins",
         [&](Gamemanager& gm) {
             show(gm.gameRevivepanel);
             show(gm.notenoughPanel);
         },
         {"NotEnoughOk"},
         {"ReviveCoinsBtn"}},
        {"failed",
         [&](Gamemanager& gm) { show(gm.gameFailedpanel); },
         {"RestartBtn", "FailHomeBtn"},
         {"BiteBtn"}},
        {"complete",
         [&](Gamemanager& gm) { show(gm.gameCompletepanel); },
         {"DoubleRewardBtn", "NextBtn", "CompleteHomeBtn"},
         {"JumpBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFirstLevel();
        c.setUp(*Gamemanager::instance);
        Frames(1);
        std::vector<PlacedWidget> placed;
        LayoutWidgets(eng(), ViewOf(eng(), kW, kH), placed);

        std::vector<std::pair<std::string, ScreenRect>> offered;
        for (const std::string& name : c.offered) {
            const ScreenRect* r = Clickable(placed, name);
            EXPECT_NE(r, nullptr) << name << " cannot be clicked";
            if (r) offered.emplace_back(name, *r);
        }
        for (std::size_t i = 0; i < offered.size(); ++i)
            for (std::size_t j = i + 1; j < offered.size(); ++j)
                EXPECT_TRUE(Apart(offered[i].second, offered[j].second))
                    << offered[i].first << " / " << offered[j].first;
        for (const std::string& name : c.covered)
            EXPECT_EQ(Clickable(placed, name), nullptr) << name << " under the panel";

        // Labels on the topmost part of the screen with something to say stay apart (those on world
        // canvases follow the animals).
        auto layer = [](const Widget* w) {
            for (const Object* o = &w->object(); o; o = o->parent())
                if (auto* l = o->GetComponent<UiLayer>(); l && l->isActiveAndEnabled())
                    return l->sortingOrder;
            return 0;
        };
        int top = 0;
        for (const PlacedWidget& p : placed) top = std::max(top, layer(p.widget));
        std::vector<const PlacedWidget*> labels;
        for (const PlacedWidget& p : placed)
            if (auto* t = dynamic_cast<const Text*>(p.widget);
                t && !t->text.empty() && p.hittable && layer(t) == top)
                labels.push_back(&p);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_TRUE(Apart(labels[i]->rect, labels[j]->rect))
                    << labels[i]->widget->object().name << " / " << labels[j]->widget->object().name;
    }
}

// The result panels read as one set: their buttons keep a gap between them and say what they do in one
// size of type, and no value reads as a bare "1X" beside its label.
TEST_F(GameplayLayoutTest, ResultPanelButtonsStandApartInOneSizeOfType) {
    const struct {
        const char* panel;
        std::vector<std::string> buttons;
    } cases[] = {
        {"CompletePanel", {"DoubleRewardBtn", "NextBtn", "CompleteHomeBtn"}},
        {"FailedPanel", {"RestartBtn", "FailHomeBtn"}},
        {"RevivePanel", {"ReviveCoinsBtn", "ReviveVideoBtn", "GiveUpBtn"}},
        {"PausePanel", {"ResumeBtn", "PauseRestartBtn", "PauseHomeBtn"}},
    };
    constexpr float kGap = 8;  // pixels at 1280x720
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        EnterFirstLevel();
        eng().Find(c.panel, true)->SetActive(true);
        Frames(1);
        std::vector<PlacedWidget> placed;
        LayoutWidgets(eng(), ViewOf(eng(), kW, kH), placed);
        std::vector<ScreenRect> rects;
        int fontSize = -1;
        for (const std::string& name : c.buttons) {
            const ScreenRect* r = Clickable(placed, name);
            ASSERT_NE(r, nullptr) << name;
            rects.push_back(*r);
            const Object* caption = eng().Find(name)->FindChild("Caption");
            ASSERT_NE(caption, nullptr) << name << " has a caption of its own";
            const int size = caption->GetComponent<Text>()->fontSize;
            if (fontSize < 0) fontSize = size;
            EXPECT_EQ(size, fontSize) << name;
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const ScreenRect &a = rects[i], &b = rects[j];
                const float gap =
                    std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)});
                EXPECT_GE(gap, kGap) << c.buttons[i] << " / " << c.buttons[j];
            }
    }
    eng().Find("FailedPanel", true)->SetActive(true);
    Frames(1);
    EXPECT_EQ(eng().Find("FailStat1Row")->FindChild("Label")->GetComponent<Text>()->text, "Kills needed");
}

}  // namespace
}  // namespace fw::testing
