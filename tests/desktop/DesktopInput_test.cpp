/*
 * Drives DesktopInput with hand-built SDL events and checks what reaches the buttons, sliders,
 * text fields, InputReader and the engine's per-frame command. A test places widgets, calls Show()
 * so that pointer events have drawn rectangles to hit, then sends events through input.Handle().
 * Clicks, slider drags, text edits and F11 are checked straight after their events, while key
 * actions, stick movement and orbiting are read after Step(), which gives the input its turn
 * before the engine's frame. The fixture shares one canvas and one input among its helpers, so
 * held keys and buttons last until a test releases them.
 */
#include "desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "desktop/OverlayFrame.h"
#include "engine/TouchInput.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/Text.h"
#include "hunt/InputReader.h"
#include "support/EngineTest.h"
#include "support/LayoutCanvas.h"
#include "support/SdlEvents.h"
#include "support/VirtualController.h"

namespace fw::testing {
namespace {

// Window of 640x360: widgets are given in reference pixels (1280x720, y up) and clicked there.
class DesktopInputTest : public EngineTest {
protected:
    static constexpr int kW = 640, kH = 360;

    // The input is given the size before any event, since fingers arrive as fractions of the
    // window. It keeps a pointer to the canvas's placed layout, which each Show() refreshes, so
    // widgets added after the last Show() are not there to be hit.
    DesktopInputTest() {
        input.SetWindowSize(kW, kH);
        input.SetLayout(&canvas.placed());
    }

    // Position and size are the last two pairs of the rect; with the first three left at zero, x
    // and y give the lower left corner, counted from the parent's lower left corner when there is
    // one.
    template <class T>
    T& Widget(const std::string& name, float x, float y, float w, float h, Object* parent = nullptr) {
        T& t = eng().CreateObject(name, parent).AddComponent<T>();
        t.rect = {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
        return t;
    }
    // Draws, so pointers act on what was drawn.
    void Show() { canvas.Draw(eng(), input.pointerState()); }

    // Half scale, and y turned over because window pixels count down from the top: reference (100,
    // 100) becomes window (50, 310). The cast drops fractions, so odd reference coordinates lose
    // half a window pixel.
    static int WinX(float x) { return static_cast<int>(x / 2); }
    static int WinY(float y) { return static_cast<int>((720 - y) / 2); }
    void Mouse(Uint32 type, float x, float y) { input.Handle(MouseEvent(type, WinX(x), WinY(y))); }
    void Click(float x, float y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    // A finger at reference pixels (x, y).
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        // SDL reports fingers as fractions from 0 to 1 with y down, so reference (1100, 100) is
        // sent as about (0.859, 0.861).
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1280;
        e.tfinger.y = (720 - y) / 720;
        input.Handle(e);
    }
    void Key(SDL_Scancode code, bool down = true) { input.Handle(KeyEvent(code, down)); }
    // A frame as the window runs it: the input's turn, then the engine's.
    void Step() {
        // BeforeStep() has to come first: it hands over what the events gathered, and the frame
        // that follows is the one that acts on it.
        input.BeforeStep();
        Frames(1);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is never written, so the text stays terminated
        // even when it is cut short.
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        input.Handle(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input.Handle(e);
    }
    // The count is shared between the test and the listener stored in the button, so it stays
    // valid whichever of the two goes first. Tests set it back to zero between cases instead of
    // adding another listener.
    std::shared_ptr<int> Counter(Button& b) {
        auto n = std::make_shared<int>(0);
        b.onClick->AddListener([n] { ++*n; });
        return n;
    }

    // Declared before the input because the constructor hands the input a pointer into the canvas.
    // Members are destroyed in reverse order, so the input goes first and never outlives that
    // layout.
    LayoutCanvas canvas{kW, kH};
    DesktopInput input{eng()};
};

TEST_F(DesktopInputTest, AClickTapsTheTopmostButtonUnderThePointerThroughItsPicturesAndLabels) {
    Button& low = Widget<Button>("Low", 0, 0, 400, 200);
    Widget<Text>("LowLabel", 0, 0, 400, 200).text = "over both";  // labels let the pointer through
    Button& high = Widget<Button>("High", 100, 0, 400, 200);
    Button& dead = Widget<Button>("Dead", 0, 400, 200, 100);
    dead.interactable = false;
    Button& framed = Widget<Button>("Framed", 800, 0, 200, 100);
    Widget<Image>("Picture", 0, 0, 200, 100, &framed.object());
    std::map<std::string, std::shared_ptr<int>> taps = {
        {"Low", Counter(low)}, {"High", Counter(high)}, {"Dead", Counter(dead)}, {"Framed", Counter(framed)}};
    // Drawn once for all cases: no case moves a widget, so the same layout serves every click.
    Show();

    struct Case {
        float downX, downY, upX, upY;
        const char* tapped;  // null: none
    } cases[] = {
        {50, 100, 50, 100, "Low"},
        {250, 100, 250, 100, "High"},     // where both stand, the later one is on top
        {100, 450, 100, 450, nullptr},    // not interactable
        {900, 50, 900, 50, "Framed"},     // its picture covers it
        {1200, 700, 1200, 700, nullptr},  // nothing there
        {50, 100, 450, 100, nullptr},     // pressed on one, released on another
    };
    for (const Case& c : cases) {
        // The counts carry over from case to case, so they are cleared before each press.
        for (auto& [name, n] : taps) *n = 0;
        Mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
        Mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
        // Every button is checked, not just the expected one, so a click that also reached a
        // covered button would fail. The null test comes before the comparison because a case
        // without a target has no name to compare.
        for (auto& [name, n] : taps)
            EXPECT_EQ(*n, c.tapped && name == c.tapped ? 1 : 0)
                << name << " at " << c.downX << "," << c.downY;
    }
}

TEST_F(DesktopInputTest, ACardThatComesMidClickLeavesTheClickToWhereItBeganAndTakesOnlyItsOwn) {
    Button& next = Widget<Button>("Next", 0, 0, 400, 200);
    auto taps = Counter(next);
    Show();
    OverlayFrame frame;
    input.SetOverlays(&frame);
    int closes = 0;
    OverlayCard card;
    OverlayButton close;
    close.id = "ad.close";
    // Given in window pixels with y down, unlike the widgets. The pointer at reference (100, 100)
    // is window (50, 310), which lies inside both this rect and Next.
    close.rect = {0, 200, 640, 160};  // the window's lower half, over Next
    close.press = [&] { ++closes; };
    card.buttons.push_back(close);

    struct Case {
        const char* what;
        bool cardBeforeDown;
        int nextTaps, cardPresses;
    } cases[] = {
        {"pressed before the card came: Next still gets its click", false, 1, 0},
        {"pressed on the card: the card's button alone", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *taps = 0;
        closes = 0;
        // Each case starts without a card, and only the second puts one up before the press. By
        // the release the card is up in both, so the sole difference is what was under the pointer
        // when the button went down.
        frame.card.reset();
        if (c.cardBeforeDown) frame.card = card;
        Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
        frame.card = card;
        Mouse(SDL_MOUSEBUTTONUP, 100, 100);
        EXPECT_EQ(*taps, c.nextTaps);
        EXPECT_EQ(closes, c.cardPresses);
    }
}

TEST_F(DesktopInputTest, DraggingASliderFollowsThePointerUntilReleased) {
    Slider& volume = Widget<Slider>("Volume", 0, 0, 400, 40);
    volume.maxValue = 10;
    Show();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    // The bar is 400 wide for a range up to 10, so x = 100 gives 100 / 400 * 10 = 2.5. The
    // tolerance leaves room for rounding to window pixels.
    EXPECT_NEAR(volume.value(), 2.5f, 0.1f);
    Mouse(SDL_MOUSEMOTION, 300, 20);
    EXPECT_NEAR(volume.value(), 7.5f, 0.1f);
    Mouse(SDL_MOUSEMOTION, 900, 20);
    EXPECT_EQ(volume.value(), 10) << "past the end stays at the end";
    Mouse(SDL_MOUSEBUTTONUP, 900, 20);
    // The button is already up, so this move back to the left end must not drag the value down to
    // 0.
    Mouse(SDL_MOUSEMOTION, 0, 20);
    EXPECT_EQ(volume.value(), 10);
}

TEST_F(DesktopInputTest, KeysSteerJumpAndBiteTheActiveWolfAndLeaveAnOnScreenStickAlone) {
    // Created first and disabled, so an input that simply took the first reader it found would
    // steer the wrong one.
    eng().CreateObject("LockedWolf").AddComponent<InputReader>().SetEnabled(false);
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    Key(SDL_SCANCODE_W);
    Key(SDL_SCANCODE_D);
    Step();
    // Two keys at right angles give a stick of length one, not 1.41: each axis is 1 / √2, about
    // 0.7071, so diagonal running is no faster.
    EXPECT_NEAR(wolf.stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(wolf.stick().y, 0.7071f, 1e-3f);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_LEFT);
    Step();
    EXPECT_EQ(wolf.stick().x, -1);
    EXPECT_EQ(wolf.stick().y, 0);
    Key(SDL_SCANCODE_LEFT, false);
    Step();
    EXPECT_EQ(wolf.stick().x, 0) << "releasing the keys stops the wolf";

    // The release was already passed on as a zero stick in the step before. From then on, with no
    // steering key down, the input must not write to the stick, or it would wipe out 0.3 each
    // frame.
    wolf.SetStick({0.3f, 0});  // a bot's stick
    Step();
    EXPECT_EQ(wolf.stick().x, 0.3f);
    wolf.SetStick({});

    Key(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_F);
    Step();
    EXPECT_TRUE(wolf.TakeJump());
    EXPECT_TRUE(wolf.TakeBite());
    // Space stays down through this step while Ctrl, the second bite key, is newly pressed. That
    // separates a fresh press, which counts, from a held key, whose jump was already taken above.
    Key(SDL_SCANCODE_F, false);
    Key(SDL_SCANCODE_LCTRL);
    Step();
    EXPECT_TRUE(wolf.TakeBite());
    EXPECT_FALSE(wolf.TakeJump()) << "a held key presses once";
}

TEST_F(DesktopInputTest, KeysPressTheButtonsTheScreenBoundToTheirActionsWhateverTheirNames) {
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    // BindActions hands back the button it was given, so binding and counting can be chained. Jump
    // and Eat have a bound button here and Bite has none, which covers both routes a key can take.
    Button& jump = BindActions(Widget<Button>("Leap", 0, 0, 100, 100), {Action::Jump});
    auto jumps = Counter(jump);
    auto eats = Counter(BindActions(Widget<Button>("Feast", 200, 0, 100, 100), {Action::Eat}));
    auto named = Counter(Widget<Button>("BiteBtn", 400, 0, 100, 100));  // not bound: a name means nothing
    Show();
    Key(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_E);
    Key(SDL_SCANCODE_F);
    Step();
    EXPECT_EQ(*jumps, 1);
    EXPECT_EQ(*eats, 1);
    EXPECT_EQ(*named, 0);
    EXPECT_FALSE(wolf.TakeJump()) << "the button's own calls do the jumping";
    EXPECT_TRUE(wolf.TakeBite()) << "no bite button: straight to the reader";

    jump.interactable = false;  // the game's lockout after a jump
    // The key must come up first, since a held key gives one press only; without this the second
    // press would prove nothing about the lock.
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_SPACE);
    Step();
    EXPECT_EQ(*jumps, 1);
    EXPECT_FALSE(wolf.TakeJump()) << "a locked button is not bypassed";
}

TEST_F(DesktopInputTest, EscapeTapsTheBoundBackButtonAndNeverQuitsByItself) {
    auto back = Counter(BindActions(Widget<Button>("Leave", 0, 600, 100, 100), {Action::Back}));
    Widget<Button>("BackButton", 200, 600, 100, 100);  // named so, but not bound
    Show();
    Key(SDL_SCANCODE_ESCAPE);
    Step();
    EXPECT_EQ(*back, 1);

    // With the only bound button inactive, Escape has nowhere to go. The key is released and
    // pressed again so that this step sees a new press, and neither the input nor the engine may
    // take it as a request to quit.
    eng().Find("Leave")->SetActive(false);
    Key(SDL_SCANCODE_ESCAPE, false);
    Key(SDL_SCANCODE_ESCAPE);
    Step();
    EXPECT_FALSE(input.quitRequested()) << "quitting asks first, on the screen's own terms";
    EXPECT_FALSE(eng().quitRequested());
}

TEST_F(DesktopInputTest, KeyboardMouseTouchAndAControllerDriveTheSameActions) {
    VirtualController pad;
    auto pump = [&] { VirtualController::Pump([&](const SDL_Event& e) { input.Handle(e); }); };
    // The first pump delivers the event that announces the controller; until the input has handled
    // it, the pad is not counted and its buttons would do nothing.
    pump();
    ASSERT_EQ(input.controllerCount(), 1u);
    auto jumps = Counter(BindActions(Widget<Button>("Jump", 1000, 0, 200, 200), {Action::Jump}));
    StickPad& stick = Widget<StickPad>("Stick", 0, 0, 200, 200);
    Show();
    // Each source supplies the same three moves, so one loop can hold them all to the same
    // results. letGo has to undo everything its source still holds, or the next source would start
    // with a stick already pushed.
    struct Case {
        const char* source;
        std::function<void()> jump, forward, letGo;
    } cases[] = {
        {"keyboard", [&] { Key(SDL_SCANCODE_SPACE); }, [&] { Key(SDL_SCANCODE_W); },
         [&] {
             Key(SDL_SCANCODE_SPACE, false);
             Key(SDL_SCANCODE_W, false);
         }},
        {"mouse", [&] { Click(1100, 100); },
         [&] {
             Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
             Mouse(SDL_MOUSEMOTION, 100, 300);  // dragged past the pad's top edge: full deflection
         },
         [&] { Mouse(SDL_MOUSEBUTTONUP, 100, 300); }},
        {"touch",
         [&] {
             Finger(SDL_FINGERDOWN, 5, 1100, 100);
             Finger(SDL_FINGERUP, 5, 1100, 100);
         },
         [&] {
             Finger(SDL_FINGERDOWN, 5, 100, 100);
             // From the pad's centre at y = 100 to 190 is 90 of the 100 pixels to its edge, a
             // deflection of 0.9, which is why the check below asks for just over 0.89.
             Finger(SDL_FINGERMOTION, 5, 100, 190);
         },
         [&] { Finger(SDL_FINGERUP, 5, 100, 190); }},
        {"controller", [&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true), pump(); },
         [&] { pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), pump(); },
         [&] {
             pad.Button(SDL_CONTROLLER_BUTTON_A, false);
             pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
             pump();
         }},
    };
    for (const Case& c : cases) {
        *jumps = 0;
        c.jump();
        // A click or touch taps within its own events, while a key or pad button needs the step to
        // be turned into a tap. Counting after the step suits all four.
        Step();
        EXPECT_EQ(*jumps, 1) << c.source;
        c.forward();
        Step();
        EXPECT_GT(eng().input.command().move.y, 0.89f) << c.source;
        EXPECT_NEAR(eng().input.command().move.x, 0, 0.01f) << c.source;
        c.letGo();
        Step();
        EXPECT_EQ(eng().input.command().move.y, 0) << c.source;
        EXPECT_EQ(stick.deflection().y, 0) << c.source;
    }
}

TEST_F(DesktopInputTest, AThumbOnTheStickLeavesTheOtherFreeToTapAndToOrbit) {
    eng().input.dragDegreesPerPixel = 1;
    auto bites = Counter(BindActions(Widget<Button>("Bite", 1000, 0, 200, 200), {Action::Bite}));
    Widget<StickPad>("Stick", 0, 0, 200, 200);
    Show();
    // Finger 1 never lifts, so the tap by finger 2 and the drag by finger 3 both happen while the
    // stick is held. It ends 100 pixels above the pad's centre, right at the edge, for a move of
    // exactly 1.
    Finger(SDL_FINGERDOWN, 1, 100, 100);
    Finger(SDL_FINGERMOTION, 1, 100, 200);
    Finger(SDL_FINGERDOWN, 2, 1100, 100);
    Finger(SDL_FINGERUP, 2, 1100, 100);
    Finger(SDL_FINGERDOWN, 3, 900, 400);
    Finger(SDL_FINGERMOTION, 3, 1000, 400);
    Step();
    EXPECT_EQ(*bites, 1);
    EXPECT_EQ(eng().input.command().move.y, 1);
    // The drag covers 100 reference pixels, which is 50 window pixels, and at one degree a pixel
    // that turns the view by 50. It starts at x = 900, in the right half and clear of both
    // widgets.
    EXPECT_FLOAT_EQ(eng().input.command().look.x, 50);
}

TEST_F(DesktopInputTest, ControllerSticksHaveDeadZonesItsButtonsMapToTheStandardActionsAndUnplugLetsGo) {
    VirtualController pad;
    auto pump = [&] { VirtualController::Pump([&](const SDL_Event& e) { input.Handle(e); }); };
    pump();
    // 5000 of 32767 is about 0.15 of the full travel; it must give exactly 0, or a resting pad
    // would make the wolf creep.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);    // a worn stick resting off centre
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // orbit to the right
    for (int b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B,
                  SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        pad.Button(b, true);
    pump();
    Step();
    const InputCommand& cmd = eng().input.command();
    EXPECT_EQ(cmd.move.x, 0) << "inside the dead zone";
    EXPECT_GT(cmd.look.x, 0);
    for (Action a : {Action::Bite, Action::Eat, Action::Back, Action::Pause, Action::NavigateDown})
        EXPECT_TRUE(cmd.held(a)) << static_cast<int>(a);
    // A is the one face button left up, so this shows that the others do not spill over into Jump.
    EXPECT_FALSE(cmd.held(Action::Jump));
    // About 0.92 of the full travel. One push yields both a navigation press and movement, so
    // menus and play can share the stick.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // a firm push navigates as the d-pad does
    pump();
    Step();
    EXPECT_TRUE(eng().input.command().pressed(Action::NavigateLeft));
    EXPECT_LT(eng().input.command().move.x, -0.8f) << "and moves";

    // The buttons and the right stick are still held at this point and no release is sent for
    // them. The input itself has to clear them on removal, or the view would go on turning.
    pad.Unplug();
    pump();
    Step();
    EXPECT_EQ(input.controllerCount(), 0u);
    EXPECT_FALSE(eng().input.command().held(Action::Back)) << "an unplugged pad holds nothing";
    EXPECT_EQ(eng().input.command().look.x, 0);
}

TEST_F(DesktopInputTest, DragsOnTheWorldOrbitTheViewAFingerOnlyOnTheRightHalfTheRightButtonAnywhere) {
    eng().input.dragDegreesPerPixel = 1;
    auto taps = Counter(Widget<Button>("Wide", 0, 500, 1280, 100));  // across the top of the screen
    struct Case {
        // The yaw follows from window pixels: 400 to 480 is 80 reference pixels, so 40 degrees,
        // and 900 to 1000 gives 50. What counts is where the drag starts: y = 550 lies on the wide
        // button, y = 360 on the open world.
        const char* what;
        SDL_FingerID finger;  // 0: the mouse
        Uint8 button;         // of the mouse
        float fromX, toX, y;  // reference pixels
        float yaw;            // degrees, at one a window pixel
        int taps;
    } cases[] = {
        {"mouse on the world", 0, SDL_BUTTON_LEFT, 400, 480, 360, 40, 0},
        {"mouse on a button", 0, SDL_BUTTON_LEFT, 400, 480, 550, 0, 1},  // works the button only
        {"right button on a button", 0, SDL_BUTTON_RIGHT, 400, 480, 550, 40, 0},
        {"right finger", 1, 0, 900, 1000, 360, 50, 0},
        {"left finger", 2, 0, 100, 200, 360, 0, 0},
    };
    Show();
    for (const Case& c : cases) {
        *taps = 0;
        if (c.finger) {
            Finger(SDL_FINGERDOWN, c.finger, c.fromX, c.y);
            Finger(SDL_FINGERMOTION, c.finger, c.toX, c.y);
            Finger(SDL_FINGERUP, c.finger, c.toX, c.y);
        } else {
            // Built directly because the Mouse helper has no way to name a button, and these cases
            // need the right one as well as the left.
            input.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, WinX(c.fromX), WinY(c.y), c.button));
            Mouse(SDL_MOUSEMOTION, c.toX, c.y);
            input.Handle(MouseEvent(SDL_MOUSEBUTTONUP, WinX(c.toX), WinY(c.y), c.button));
        }
        Step();
        // Look covers one frame's drag only: the left finger expects 0 straight after a case that
        // turned by 50, so nothing may carry over.
        EXPECT_FLOAT_EQ(eng().input.command().look.x, c.yaw) << c.what;
        EXPECT_EQ(*taps, c.taps) << c.what;
    }
}

TEST_F(DesktopInputTest, ArrowsAndTabMoveTheFocusShownAsHoverAndF11SwitchesFullScreen) {
    Button& first = Widget<Button>("First", 0, 0, 100, 100);
    Button& second = Widget<Button>("Second", 200, 0, 100, 100);
    auto taps = Counter(second);
    Show();
    Key(SDL_SCANCODE_TAB);
    Step();
    EXPECT_EQ(input.pointerState().hovered, &first);
    Key(SDL_SCANCODE_DOWN);
    Step();
    EXPECT_EQ(input.pointerState().hovered, &first) << "nothing below it, as drawn";
    // Focus moves by where buttons were drawn: Second stands to the right of First at the same
    // height, so Right reaches it although Down found nothing.
    Key(SDL_SCANCODE_RIGHT);
    Step();
    Key(SDL_SCANCODE_RETURN);
    Step();
    EXPECT_EQ(*taps, 1);
    EXPECT_EQ(input.pointerState().hovered, &second);
    Mouse(SDL_MOUSEMOTION, 1200, 700);
    EXPECT_EQ(input.pointerState().hovered, nullptr) << "the mouse takes over the highlight";

    const bool was = eng().device.fullScreen;
    // Full screen switches while the event is handled, with no step needed. The key is let go
    // before the second press so that it counts as new and switches back.
    Key(SDL_SCANCODE_F11);
    EXPECT_NE(eng().device.fullScreen, was);
    Key(SDL_SCANCODE_F11, false);
    Key(SDL_SCANCODE_F11);
    EXPECT_EQ(eng().device.fullScreen, was);
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedFieldNotToTheWolfAndEnterSubmitsIt) {
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    InputField& name = Widget<InputField>("Name", 0, 0, 400, 60);
    name.characterLimit = 4;
    std::string submitted;
    name.onEndEdit.AddListener([&](const std::string& t) { submitted = t; });
    Show();
    Click(100, 30);
    // A real key press brings both a key event and a text event. The key goes down here and its
    // letter follows, so the test sees that the field gets the letter while the wolf's stick stays
    // at 0.
    Key(SDL_SCANCODE_W);
    Type("W");
    Type("ö");
    Type("lf");
    Type("y");  // past the limit of four characters
    Step();
    EXPECT_EQ(wolf.stick().y, 0);
    // The limit counts characters, not bytes: ö takes two bytes in UTF-8, so the text is five
    // bytes long yet only four characters, and the y is refused.
    EXPECT_EQ(input.pointerState().editText, "Wölf");
    // Three presses remove f, l and the whole of ö, leaving W. Removing single bytes would leave
    // half a character behind, and adding x would not give Wx.
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_BACKSPACE);
    Type("x");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(submitted, "Wx");
    EXPECT_EQ(name.text, "Wx");
    EXPECT_EQ(input.pointerState().editing, nullptr);

    Click(100, 30);
    // Typed text lives in the pointer state's editText until Enter hands it to the field, which is
    // why Escape can drop it and leave the field's text as it was.
    Type("zz");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(name.text, "Wx") << "Esc drops the edit";
    EXPECT_FALSE(input.quitRequested());
}

// Keeps every pause notice in order, so a repeated one shows up as an extra entry instead of being
// lost in a single flag.
class PauseProbe : public Component {
public:
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(DesktopInputTest, FocusPausesAndResumesOnceEachAndClosingTheWindowQuits) {
    PauseProbe& probe = eng().CreateObject("Probe").AddComponent<PauseProbe>();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus twice must still give one notice: the expected list holds one true and one
    // false for the three events.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(probe.notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(input.quitRequested());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(DesktopInputTest, PointersFeedTheTouchFrontInScreenPixelsWithYUp) {
    auto touch = std::make_shared<PointerTouchInput>();
    eng().services.touch = touch;
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // window (10, 350)
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.Handle(finger);
    // The touches are handed over in BeforeStep(), so no engine frame is needed before reading
    // them.
    input.BeforeStep();
    ASSERT_EQ(touch->touchCount(), 2);
    EXPECT_EQ(touch->GetTouch(0).position.x, 10);
    // Screen y counts up from the bottom, so window y 350 becomes 360 - 350 = 10. The finger at a
    // quarter of the height is 90 pixels from the top, hence 270, and half the width is 320.
    EXPECT_EQ(touch->GetTouch(0).position.y, 10);
    EXPECT_EQ(touch->GetTouch(1).position.x, 320);
    EXPECT_EQ(touch->GetTouch(1).position.y, 270);
    // Mouse and fingers share one list of touches, so the mouse needs an id that differs from the
    // finger's for the two to be told apart.
    EXPECT_NE(touch->GetTouch(0).fingerId, touch->GetTouch(1).fingerId);
}

}  // namespace
}  // namespace fw::testing
