// The window's input, turned into the engine's actions (engine().input) and what the widgets read:
//   mouse and touch   tap the widget under the pointer (a button on release over it, as a click),
//                     drag sliders and scroll bars, focus input fields, hold the HUD's on-screen stick
//                     (StickPad: any pointer, beside one working the buttons); a drag that starts on the
//                     world (the mouse, a right-button drag anywhere, a finger on the right half) orbits
//                     the view; every pointer also feeds the touch front (PointerTouchInput) in screen
//                     pixels with the origin at the bottom left; the wheel scrolls (InputCommand::scroll)
//   keyboard          W A S D and arrows move (by key position, any layout); Space jump, F or left Ctrl
//                     bite, E eat, Esc back, Enter confirm, arrows and Tab (Shift+Tab back) navigate;
//                     F11 switches full screen
//   game controllers  opened as they are plugged in (standard layout): left stick move, right stick
//                     orbit, A jump and confirm, X bite, Y eat, B back, Start pause, d-pad (or a firm
//                     push of the left stick) navigate; dead zones on the sticks
//   typing            goes to the focused input field: Enter submits it, Esc drops the edit
// What a press does is the screens' business (buttons bound to actions, ActionBinding.h), not this file's.
// While the window shows a card of its own (an ad, the review dialog: OverlayFrame), pointers and keys
// go to that card alone: its buttons by pointer or their keys (Esc, or the controller's B, closes an ad
// once it may be closed and answers "Not now" to the dialog, 1-5 give stars; A is Enter). Nothing
// reaches the game's widgets, the touch front or the actions; a pointer already down when the card came
// is cancelled on the touch front, and its release still taps the button it went down on (the card never
// takes a click it did not see begin). Window close asks to quit; losing and regaining
// focus pauses and resumes the application and lets go of every key and stick.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "desktop/ui/UiFrame.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/Widget.h"

namespace fw {

class Engine;
class PointerTouchInput;

class DesktopInput {
public:
    // Share of a stick's travel that reads as centred, and the trigger of a d-pad-like press.
    static constexpr float kDeadZone = 0.22f;

    explicit DesktopInput(Engine& engine);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Window size in pixels (the touch front's y axis is flipped against it).
    void SetWindowSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Where the widgets stand, as last drawn; pointers act on what the player sees.
    void SetLayout(const std::vector<PlacedWidget>* placed) { placed_ = placed; }
    // The window's own layers, as last drawn.
    void SetOverlays(const OverlayFrame* overlays) { overlays_ = overlays; }

    void Handle(const SDL_Event& event);
    // Once before each engine step: the touches of the frame, the held keys to the move action.
    void BeforeStep();

    bool quitRequested() const { return quit_; }
    PointerState pointerState() const;
    std::size_t controllerCount() const { return controllers_.size(); }

private:
    struct Pad {
        SDL_GameController* controller;
        float axes[SDL_CONTROLLER_AXIS_MAX];
        unsigned stickNavigation;  // navigation actions its left stick holds, a bit each
    };

    void Down(int pointer, Vec2 at);
    void Move(int pointer, Vec2 at);
    void Up(int pointer, Vec2 at);
    void DragTo(Widget& widget, Vec2 at);
    void HoldStick(Vec2 at);
    void Key(const SDL_KeyboardEvent& key);
    void KeysToActions();
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID id);
    void ControllerAxis(const SDL_ControllerAxisEvent& axis);
    void ControllerButton(const SDL_ControllerButtonEvent& button);
    void StartEditing(InputField& field);
    void StopEditing(bool submit);
    void Window(const SDL_WindowEvent& w);
    void LetGoOfEverything();
    Widget* TargetAt(Vec2 at) const;
    const OverlayCard* Card() const { return overlays_ && overlays_->card ? &*overlays_->card : nullptr; }
    // The id of the card's live button under `at`, empty when none.
    std::string CardButtonAt(Vec2 at) const;
    PointerTouchInput* touch() const;
    int FingerPointer(SDL_FingerID finger, bool create);

    Engine& engine_;
    const std::vector<PlacedWidget>* placed_ = nullptr;
    const OverlayFrame* overlays_ = nullptr;
    int width_ = 1280, height_ = 720;
    int uiPointer_ = -1;     // the pointer that works the widgets, -1 when none is down
    int stickPointer_ = -1;  // the pointer holding the on-screen stick
    int lookPointer_ = -1;   // the pointer orbiting the view
    Vec2 lookFrom_;
    bool rightDrag_ = false;  // the right mouse button orbiting
    Vec2 rightFrom_;
    fw::Handle<Widget> pressed_, hovered_;
    fw::Handle<StickPad> stick_;
    fw::Handle<InputField> editing_;
    std::string editText_;
    std::string cardPressed_, cardHovered_;  // ids of the card's buttons
    bool pressedUnderCard_ = false;          // the widget pointer went down on a card
    std::set<int> touching_;                 // pointers the touch front saw go down
    std::set<SDL_Scancode> held_;
    bool showFocus_ = false;  // keys or a controller moved the focus since the mouse last moved
    bool paused_ = false;
    bool quit_ = false;
    bool subsystem_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // pointer 0 is the mouse
    std::map<SDL_JoystickID, Pad> controllers_;
};

}  // namespace fw
