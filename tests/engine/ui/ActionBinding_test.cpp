/*
 * Sends input actions to a small screen of buttons and checks which button is tapped, where the
 * focus goes and what is left for the game to read. The fixture binds buttons to actions and
 * counts each one's taps; a test queues an action, runs a frame so the press is handed out, then
 * reads the counts, the focus and the frame's command. The topmost active layer decides the
 * outcome, so opening or closing the pop-up changes who answers.
 */
#include "engine/ui/ActionBinding.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/UiLayer.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

// A screen: a back button and a play button on the canvas, and a closed pop-up with its own close
// button over them.
class ActionBindingTest : public EngineTest {
protected:
    ActionBindingTest() {
        popup.AddComponent<UiLayer>().sortingOrder = 5;
        popup.SetActive(false);
        BindActions(close, {Action::Back});
        BindActions(back, {Action::Back});
        BindActions(play, {Action::Confirm});
    }
    Button& MakeButton(const char* name, Object* parent = nullptr) {
        Button& b = eng().CreateObject(name, parent).AddComponent<Button>();
        taps[&b] = 0;
        // b is itself a reference, so the capture refers to the button and stays good after this
        // call returns.
        b.onClick->AddListener([this, &b] { ++taps[&b]; });
        return b;
    }
    void Press(Action a) {
        eng().input.Tap(InputSource::Keyboard, a);
        Frames(1);
    }

    // Members initialise in declaration order: MakeButton writes to taps, and close needs popup as
    // its parent, so both must stand before their users. Back is made before Play, which is the
    // order navigation walks.
    std::map<Button*, int> taps;
    Button& back = MakeButton("Back");
    Button& play = MakeButton("Play");
    Object& popup = eng().CreateObject("Popup");
    Button& close = MakeButton("Close", &popup);
};

TEST_F(ActionBindingTest, APressTapsTheBoundButtonOfTheTopmostLayerOnly) {
    Press(Action::Back);
    EXPECT_EQ(taps[&back], 1);
    popup.SetActive(true);
    Press(Action::Back);
    EXPECT_EQ(taps[&close], 1);
    EXPECT_EQ(taps[&back], 1) << "the pop-up covers the screen's back button";
    // The move stays set until changed. The open pop-up only masks it, so it reads 0 here and 1
    // again a frame after the pop-up closes, with no second SetMove.
    eng().input.SetMove(InputSource::Keyboard, {0, 1});
    Press(Action::Confirm);
    EXPECT_EQ(taps[&play], 0) << "nothing under a pop-up takes a press";
    EXPECT_FALSE(eng().input.command().untaken(Action::Confirm));
    EXPECT_EQ(eng().input.command().move.y, 0) << "nor steers";
    popup.SetActive(false);
    Frames(1);
    EXPECT_EQ(eng().input.command().move.y, 1);
}

TEST_F(ActionBindingTest, ALockedBoundButtonSwallowsThePressAndAnUnboundPressStaysForTheGame) {
    Button& jump = BindActions(MakeButton("Jump"), {Action::Jump});
    // A locked button still claims its press. Made inactive, as at the end of this test, it claims
    // nothing and the press is left for Take.
    jump.interactable = false;
    Press(Action::Jump);
    EXPECT_EQ(taps[&jump], 0);
    EXPECT_FALSE(eng().input.Take(Action::Jump)) << "a locked button is not bypassed";
    Press(Action::Bite);
    EXPECT_TRUE(eng().input.Take(Action::Bite)) << "no bite button: the game takes it";
    jump.object().SetActive(false);
    Press(Action::Jump);
    EXPECT_TRUE(eng().input.Take(Action::Jump));
}

TEST_F(ActionBindingTest, NavigationMovesFocusInHierarchyOrderAndConfirmTapsTheFocusedButton) {
    struct Case {
        Action move;
        Button* focused;
    } cases[] = {
        {Action::NavigateDown, &back}, {Action::NavigateRight, &play},
        {Action::NavigateDown, &back},  // wraps
        {Action::NavigateUp, &play},   {Action::NavigateLeft, &back},
    };
    // Down and right step forward, up and left step back, and both ends wrap. The last step leaves
    // the focus on back, which is not bound to Confirm, so the tap counts below can tell focus
    // from binding.
    for (const Case& c : cases) {
        Press(c.move);
        EXPECT_EQ(FocusedButton(eng()), c.focused);
    }
    Press(Action::Confirm);
    EXPECT_EQ(taps[&back], 1);
    EXPECT_EQ(taps[&play], 0) << "the focus wins over the screen's confirm button";

    popup.SetActive(true);
    // No frame has run since the pop-up opened, so reach is judged at the moment of asking.
    EXPECT_EQ(FocusedButton(eng()), nullptr) << "out of reach under the pop-up";
    Press(Action::NavigateUp);
    EXPECT_EQ(FocusedButton(eng()), &close);
}

TEST_F(ActionBindingTest, WhereButtonsShowNavigationGoesByDirectionAndStopsAtTheEdge) {
    // Laid out in a square against their hierarchy order: back top right, play bottom left, and a
    // third top left.
    Button& third = MakeButton("Third");
    // Here y grows upwards: play, at -100, is below third. Going left from back finds both of them
    // to the left, and third wins by being level with it.
    const std::map<const Component*, Vec2> shown = {{&back, {100, 0}}, {&play, {0, -100}}, {&third, {0, 0}}};
    eng().input.screenCentre = [&](const Component& b, Vec2& at) {
        auto it = shown.find(&b);
        if (it == shown.end()) return false;
        at = it->second;
        return true;
    };
    struct Case {
        Action move;
        Button* focused;
    } cases[] = {
        {Action::NavigateDown, &back},  // nothing focused yet: the first in order
        {Action::NavigateLeft, &third}, {Action::NavigateDown, &play},
        {Action::NavigateDown, &play},   // the edge
        {Action::NavigateRight, &back},  // up and to the right, the only one that way
        {Action::NavigateUp, &back},
    };
    for (const Case& c : cases) {
        Press(c.move);
        EXPECT_EQ(FocusedButton(eng()), c.focused) << static_cast<int>(c.move);
    }
}

TEST_F(ActionBindingTest, WhereTheTopLayerShowsAStickTheNavigationKeysAreLeftToSteer) {
    eng().CreateObject("Stick").AddComponent<StickPad>();
    Press(Action::NavigateDown);
    EXPECT_EQ(FocusedButton(eng()), nullptr);
    EXPECT_TRUE(eng().input.command().untaken(Action::NavigateDown));
}

TEST_F(ActionBindingTest, TheStickPadFeedsTheMoveActionUntilLetGo) {
    StickPad& pad = eng().CreateObject("Stick").AddComponent<StickPad>();
    // Longer than a full push: the 2 arrives in the move as 1.
    pad.Hold({0, 2});
    Frames(1);
    EXPECT_EQ(eng().input.command().move.y, 1);
    pad.object().SetActive(false);  // the HUD hides it mid-drag
    Frames(1);
    EXPECT_EQ(eng().input.command().move.y, 0);
}

}  // namespace
}  // namespace fw::testing
