#include "desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "desktop/OverlayFrame.h"
#include "engine/TouchInput.h"
#include "engine/kit/InputReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/SdlEvents.h"
#include "support/SoftwareCanvas.h"

namespace fw::testing {
namespace {

// Window of 640x360: widgets are given in reference pixels (1280x720, y up) and clicked there.
class DesktopInputTest : public EngineTest {
protected:
    static constexpr int kW = 640, kH = 360;

    DesktopInputTest() {
        input.SetWindowSize(kW, kH);
        input.SetLayout(&canvas.placed());
    }

    template <class T>
    T& Widget(const std::string& name, float x, float y, float w, float h, Object* parent = nullptr) {
        T& t = eng().CreateObject(name, parent).AddComponent<T>();
        t.rect = {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
        return t;
    }
    // Draws, so pointers act on what was drawn.
    void Show() { canvas.Draw(eng(), input.pointerState()); }

    static int WinX(float x) { return static_cast<int>(x / 2); }
    static int WinY(float y) { return static_cast<int>((720 - y) / 2); }
    void Mouse(Uint32 type, float x, float y) { input.Handle(MouseEvent(type, WinX(x), WinY(y))); }
    void Click(float x, float y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void Key(SDL_Scancode code, bool down = true) { input.Handle(KeyEvent(code, down)); }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        input.Handle(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input.Handle(e);
    }
    std::shared_ptr<int> Counter(Button& b) {
        auto n = std::make_shared<int>(0);
        b.onClick->AddListener([n] { ++*n; });
        return n;
    }

    SoftwareCanvas canvas{kW, kH};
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
        for (auto& [name, n] : taps) *n = 0;
        Mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
        Mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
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
    EXPECT_NEAR(volume.value(), 2.5f, 0.1f);
    Mouse(SDL_MOUSEMOTION, 300, 20);
    EXPECT_NEAR(volume.value(), 7.5f, 0.1f);
    Mouse(SDL_MOUSEMOTION, 900, 20);
    EXPECT_EQ(volume.value(), 10) << "past the end stays at the end";
    Mouse(SDL_MOUSEBUTTONUP, 900, 20);
    Mouse(SDL_MOUSEMOTION, 0, 20);
    EXPECT_EQ(volume.value(), 10);
}

TEST_F(DesktopInputTest, KeysSteerJumpAndBiteTheActiveWolfAndLeaveAnOnScreenStickAlone) {
    eng().CreateObject("LockedWolf").AddComponent<InputReader>().SetEnabled(false);
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    Key(SDL_SCANCODE_W);
    Key(SDL_SCANCODE_D);
    input.BeforeStep();
    EXPECT_NEAR(wolf.stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(wolf.stick().y, 0.7071f, 1e-3f);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_LEFT);
    input.BeforeStep();
    EXPECT_EQ(wolf.stick().x, -1);
    EXPECT_EQ(wolf.stick().y, 0);
    Key(SDL_SCANCODE_LEFT, false);
    input.BeforeStep();
    EXPECT_EQ(wolf.stick().x, 0) << "releasing the keys stops the wolf";

    wolf.SetStick({0.3f, 0});  // the on-screen stick
    input.BeforeStep();
    EXPECT_EQ(wolf.stick().x, 0.3f);

    Key(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_F);
    input.BeforeStep();
    EXPECT_TRUE(wolf.TakeJump());
    EXPECT_TRUE(wolf.TakeBite());
    Key(SDL_SCANCODE_LCTRL);
    input.BeforeStep();
    EXPECT_TRUE(wolf.TakeBite());
    EXPECT_FALSE(wolf.TakeJump()) << "a held key presses once";
}

TEST_F(DesktopInputTest, KeysPressTheScreensOwnJumpBiteAndEatButtonsWhereItShowsThem) {
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    Button& jump = Widget<Button>("JumpBtn", 0, 0, 100, 100);
    auto jumps = Counter(jump);
    auto eats = Counter(Widget<Button>("EatBtn", 200, 0, 100, 100));
    Show();
    Key(SDL_SCANCODE_SPACE);
    Key(SDL_SCANCODE_E);
    Key(SDL_SCANCODE_F);
    input.BeforeStep();
    EXPECT_EQ(*jumps, 1);
    EXPECT_EQ(*eats, 1);
    EXPECT_FALSE(wolf.TakeJump()) << "the button's own calls do the jumping";
    EXPECT_TRUE(wolf.TakeBite()) << "no bite button: straight to the reader";

    jump.interactable = false;  // the game's lockout after a jump
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_SPACE);
    input.BeforeStep();
    EXPECT_EQ(*jumps, 1);
    EXPECT_FALSE(wolf.TakeJump()) << "a locked button is not bypassed";
}

TEST_F(DesktopInputTest, EscapeTapsTheScreensBackButtonAndQuitsWhereThereIsNone) {
    auto back = Counter(Widget<Button>("BackButton", 0, 600, 100, 100));
    Widget<Button>("PlayButton", 200, 600, 100, 100);
    Show();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(*back, 1);
    EXPECT_FALSE(input.quitRequested());

    eng().Find("BackButton")->SetActive(false);
    Show();
    Key(SDL_SCANCODE_ESCAPE, false);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedFieldNotToTheWolfAndEnterSubmitsIt) {
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    InputField& name = Widget<InputField>("Name", 0, 0, 400, 60);
    name.characterLimit = 4;
    std::string submitted;
    name.onEndEdit.AddListener([&](const std::string& t) { submitted = t; });
    Show();
    Click(100, 30);
    Key(SDL_SCANCODE_W);
    Type("W");
    Type("ö");
    Type("lf");
    Type("y");  // past the limit of four characters
    input.BeforeStep();
    EXPECT_EQ(wolf.stick().y, 0);
    EXPECT_EQ(input.pointerState().editText, "Wölf");
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_BACKSPACE);
    Type("x");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(submitted, "Wx");
    EXPECT_EQ(name.text, "Wx");
    EXPECT_EQ(input.pointerState().editing, nullptr);

    Click(100, 30);
    Type("zz");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(name.text, "Wx") << "Esc drops the edit";
    EXPECT_FALSE(input.quitRequested());
}

class PauseProbe : public Component {
public:
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(DesktopInputTest, FocusPausesAndResumesOnceEachAndClosingTheWindowQuits) {
    PauseProbe& probe = eng().CreateObject("Probe").AddComponent<PauseProbe>();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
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
    input.BeforeStep();
    ASSERT_EQ(touch->touchCount(), 2);
    EXPECT_EQ(touch->GetTouch(0).position.x, 10);
    EXPECT_EQ(touch->GetTouch(0).position.y, 10);
    EXPECT_EQ(touch->GetTouch(1).position.x, 320);
    EXPECT_EQ(touch->GetTouch(1).position.y, 270);
    EXPECT_NE(touch->GetTouch(0).fingerId, touch->GetTouch(1).fingerId);
}

}  // namespace
}  // namespace fw::testing
