// The window's input, turned into what the game reads:
//   mouse and touch   tap the widget under the pointer (a button on release over it, as a click),
//                     drag sliders and scroll bars, focus input fields; every pointer also feeds the
//                     touch front (PointerTouchInput) in screen pixels with the origin at the bottom left
//   W A S D, arrows   the stick of the active wolf's InputReader (by key position, any layout)
//   Space, F or Ctrl  jump, bite: through the screen's "Jump…" or "Bite…" button when it shows one
//                     (so the game's own rules for it apply), else straight to the reader
//   E                 taps the screen's "Eat…" button
//   Esc               ends typing; else taps the topmost back, pause, resume or close button; else quits
//   typing            goes to the focused input field: Enter submits it, Esc drops the edit
// While the window shows a card of its own (an ad, the review dialog: OverlayFrame), pointers and keys
// go to that card alone: its buttons by pointer or their keys (Esc closes an ad once it may be closed
// and answers "Not now" to the dialog, 1-5 give stars). Nothing reaches the game's widgets, the touch
// front or the wolf; a pointer already down when the card came is cancelled on the touch front, and its
// release still taps the button it went down on (the card never takes a click it did not see begin).
// Window close asks to quit; losing and regaining focus pauses and resumes the application.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/FrameRenderer.h"
#include "desktop/UiLayout.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widget.h"

namespace fw {

class Engine;
class PointerTouchInput;

class DesktopInput {
public:
    explicit DesktopInput(Engine& engine) : engine_(engine) {}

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
    // Once before each engine step: the touches of the frame, the keys to the wolf.
    void BeforeStep();

    bool quitRequested() const { return quit_; }
    PointerState pointerState() const;

private:
    void Down(int pointer, Vec2 at);
    void Move(int pointer, Vec2 at);
    void Up(int pointer, Vec2 at);
    void DragTo(Widget& widget, Vec2 at);
    void Key(const SDL_KeyboardEvent& key);
    void Escape();
    // Taps the topmost shown button whose name starts with `prefix` (lower case); false when none shows.
    bool PressNamed(const char* prefix);
    void StartEditing(InputField& field);
    void StopEditing(bool submit);
    void Window(const SDL_WindowEvent& w);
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
    int uiPointer_ = -1;  // the pointer that works the widgets, -1 when none is down
    fw::Handle<Widget> pressed_, hovered_;
    fw::Handle<InputField> editing_;
    std::string editText_;
    std::string cardPressed_, cardHovered_;  // ids of the card's buttons
    bool pressedUnderCard_ = false;          // the widget pointer went down on a card
    std::set<int> touching_;                 // pointers the touch front saw go down
    std::set<SDL_Scancode> held_;
    bool wasSteering_ = false;
    bool jump_ = false, bite_ = false;
    bool paused_ = false;
    bool quit_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // pointer 0 is the mouse
};

}  // namespace fw
