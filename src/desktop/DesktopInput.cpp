/*
 * Turns SDL events into engine input, widget actions and touch pointers. Handle takes the events
 * as they arrive and keeps what is held; BeforeStep then runs once a frame, before the engine
 * steps, to publish keyboard movement and advance touch. Presses find their widgets in the layout
 * the renderer placed, so hits follow what was last drawn. A pointer can take the stick, the
 * camera or the widgets, with -1 marking a free role. While an overlay card is up it takes new
 * presses and keys, and held play input is let go.
 */
#include "desktop/DesktopInput.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TouchInput.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace fw {
namespace {

// The mouse shares one numbering with the fingers, so Down, Move and Up serve both.
constexpr int kMousePointer = 0;

struct KeyAction {
    SDL_Scancode key;
    Action action;
};
// Two keys may share an action, as F and left Ctrl do. The arrows navigate through this table and
// also move the player through BeforeStep, where W, A, S and D are read directly.
constexpr KeyAction kKeyActions[] = {
    {SDL_SCANCODE_SPACE, Action::Jump},          {SDL_SCANCODE_F, Action::Bite},
    {SDL_SCANCODE_LCTRL, Action::Bite},          {SDL_SCANCODE_E, Action::Eat},
    {SDL_SCANCODE_ESCAPE, Action::Back},         {SDL_SCANCODE_RETURN, Action::Confirm},
    {SDL_SCANCODE_KP_ENTER, Action::Confirm},    {SDL_SCANCODE_UP, Action::NavigateUp},
    {SDL_SCANCODE_DOWN, Action::NavigateDown},   {SDL_SCANCODE_LEFT, Action::NavigateLeft},
    {SDL_SCANCODE_RIGHT, Action::NavigateRight},
};

struct PadAction {
    SDL_GameControllerButton button;
    Action action;
};
// A button may have several rows: A both jumps and confirms, so a lookup must go through the whole
// table instead of stopping at the first match.
constexpr PadAction kPadActions[] = {
    {SDL_CONTROLLER_BUTTON_A, Action::Jump},
    {SDL_CONTROLLER_BUTTON_A, Action::Confirm},
    {SDL_CONTROLLER_BUTTON_X, Action::Bite},
    {SDL_CONTROLLER_BUTTON_Y, Action::Eat},
    {SDL_CONTROLLER_BUTTON_B, Action::Back},
    {SDL_CONTROLLER_BUTTON_START, Action::Pause},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Action::NavigateUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::NavigateDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::NavigateLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::NavigateRight},
};

// Actions for which this is true also turn on the focus highlight when pressed.
bool Navigates(Action a) {
    return a == Action::NavigateUp || a == Action::NavigateDown || a == Action::NavigateLeft ||
           a == Action::NavigateRight;
}

// A stick's reading past the radial dead zone, rescaled so that deflection starts from zero there.
// Window axes run y down; the result runs y up.
Vec2 StickReading(float x, float y) {
    const float len = std::sqrt(x * x + y * y);
    if (len <= DesktopInput::kDeadZone) return {};
    // The cap holds the result's length at 1 even where a diagonal reads more, up to about 1.41
    // with both axes full. Dividing by the length keeps the direction, and the dead zone test
    // above rules out a length of 0.
    const float scale = std::min(1.0f, (len - DesktopInput::kDeadZone) / (1 - DesktopInput::kDeadZone)) / len;
    return {x * scale, -y * scale};
}

// Removes one whole code point, so no broken UTF-8 is left behind. For "é", bytes C3 A9, A9 is a
// continuation byte and the loop goes on; C3 is the lead byte and ends it. An empty string stays
// empty.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((last & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

}  // namespace

DesktopInput::DesktopInput(Engine& engine) : engine_(engine) {
    // Controllers already plugged in arrive as added devices once the subsystem is up.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Missing controller support is not fatal: keyboard, mouse and touch work on, and the
    // destructor then skips closing the subsystem.
    if (!subsystem_) Log::Debug(std::string("DesktopInput: no game controllers: ") + SDL_GetError());
    // Navigation goes by where the buttons were drawn.
    engine_.input.screenCentre = [this](const Component& button, Vec2& centre) {
        const auto* widget = dynamic_cast<const Widget*>(&button);
        const PlacedWidget* p = placed_ && widget ? FindPlaced(*placed_, widget) : nullptr;
        // A button absent from the last layout has no position, and false says so.
        if (!p) return false;
        // Window y runs down, so it is negated to make a higher button have the greater y.
        centre = {p->rect.x + p->rect.w / 2, -(p->rect.y + p->rect.h / 2)};
        return true;
    };
}

// The hook set in the constructor captures `this`, so it must be cleared before this object goes.
// Controllers are closed while their subsystem still runs.
DesktopInput::~DesktopInput() {
    engine_.input.screenCentre = nullptr;
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad.controller);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Null when there is no touch service or it is of another type, so callers must test the result.
PointerTouchInput* DesktopInput::touch() const {
    return dynamic_cast<PointerTouchInput*>(engine_.services.touch.get());
}

PointerState DesktopInput::pointerState() const {
    PointerState s;
    s.hovered = hovered_.Get();
    // While focus is shown, the focused button replaces the hovered one, so two buttons are not
    // highlighted at once. A card hides focus altogether.
    if (showFocus_ && !Card())
        if (Button* focused = FocusedButton(engine_)) s.hovered = s.focused = focused;
    s.pressed = pressed_.Get();
    s.editing = editing_.Get();
    if (s.editing) s.editText = editText_;
    s.overlayHovered = cardHovered_;
    s.overlayPressed = cardPressed_;
    return s;
}

Widget* DesktopInput::TargetAt(Vec2 at) const { return placed_ ? PointerTarget(*placed_, at) : nullptr; }

// An empty string stands for no card or no button at this place.
std::string DesktopInput::CardButtonAt(Vec2 at) const {
    const OverlayCard* card = Card();
    const OverlayButton* b = card ? OverlayButtonAt(*card, at) : nullptr;
    return b ? b->id : std::string();
}

// Gives each SDL finger a pointer number for as long as it is down. Only a press may create one;
// motion or release of an unknown finger gets -1 and is dropped.
int DesktopInput::FingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    return fingers_[finger] = nextFinger_++;
}

void DesktopInput::Handle(const SDL_Event& e) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    auto mouseAt = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            Window(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. They already arrive as
            // finger events, so taking both would press everything twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) Down(kMousePointer, mouseAt(e.button.x, e.button.y));
            // The right button orbits wherever it starts, and works no widget.
            if (e.button.button == SDL_BUTTON_RIGHT && !Card()) {
                rightDrag_ = true;
                rightFrom_ = mouseAt(e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) Up(kMousePointer, mouseAt(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) rightDrag_ = false;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || Card()) break;
            // A flipped wheel reports its direction reversed, so the sign is turned back to give
            // the same scroll on both settings.
            engine_.input.AddScroll(
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moving the mouse hands the highlight back from the focused button to the hovered
            // one.
            showFocus_ = false;
            if (rightDrag_ && !Card()) {
                const Vec2 at = mouseAt(e.motion.x, e.motion.y);
                // Only the distance since the last event is added, which is why rightFrom_ moves
                // along: x going 100, 104, 110 adds 4, then 6.
                engine_.input.AddLookDrag({at.x - rightFrom_.x, at.y - rightFrom_.y});
                rightFrom_ = at;
            }
            Move(kMousePointer, mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1280
            // becomes pixel 640.
            Down(FingerPointer(e.tfinger.fingerId, true), {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERMOTION:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0)
                Move(p, {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERUP:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0) {
                Up(p, {e.tfinger.x * w, e.tfinger.y * h});
                // Erased only after Up has used the number; the next touch gets a new one.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton);
            break;
        case SDL_TEXTINPUT:
            if (Card()) break;
            if (InputField* f = editing_.Get()) {
                std::string next = editText_ + e.text.text;
                std::size_t chars = 0;
                // Counts code points by skipping continuation bytes: "né" is three bytes but two
                // characters.
                for (unsigned char c : next) chars += (c & 0xC0) != 0x80;
                // A limit of 0 or less means none. Text that would pass the limit is refused as a
                // whole, not cut.
                if (f->characterLimit <= 0 || chars <= static_cast<std::size_t>(f->characterLimit))
                    editText_ = next;
            }
            break;
        default:
            break;
    }
}

void DesktopInput::Down(int pointer, Vec2 at) {
    const bool card = Card() != nullptr;
    if (auto* t = touch(); t && !card) {
        // Touch positions run y up: in a window 720 high, a press at y 100 is passed on as 620.
        t->PointerDown(pointer, {at.x, static_cast<float>(height_) - at.y});
        // Remembers which presses the touch service has seen, so that Move and Up report only
        // those.
        touching_.insert(pointer);
    }
    if (card) {
        // A second pointer on the card is ignored until the first one lifts.
        if (uiPointer_ >= 0) return;
        uiPointer_ = pointer;
        pressedUnderCard_ = true;
        // Forgets the widget pressed earlier, so if the card goes before the release, that release
        // taps nothing.
        pressed_.Reset();
        cardPressed_ = CardButtonAt(at);
        return;
    }
    Widget* target = TargetAt(at);
    if (auto* pad = dynamic_cast<StickPad*>(target)) {
        // The pad follows one pointer; another press on it does nothing. The stick's pointer
        // returns before the widget code, leaving buttons free for another finger.
        if (stickPointer_ >= 0) return;
        stickPointer_ = pointer;
        stick_ = pad->HandleTo<StickPad>();
        HoldStick(at);
        return;
    }
    if (!target) {
        // The mouse orbits from anywhere on the world; a finger from the right half, the left being the
        // stick's side.
        const bool orbits = pointer == kMousePointer || at.x >= static_cast<float>(width_) / 2;
        if (orbits && lookPointer_ < 0) {
            lookPointer_ = pointer;
            lookFrom_ = at;
        }
    }
    if (uiPointer_ >= 0) return;  // one pointer works the widgets at a time
    uiPointer_ = pointer;
    pressedUnderCard_ = false;
    // A press on anything but the edited field, the bare world included, submits the text before
    // the new press is handled.
    if (editing_ && target != editing_.Get()) StopEditing(true);
    pressed_ = target ? target->HandleTo<Widget>() : fw::Handle<Widget>();
    if (!target) return;
    if (auto* field = dynamic_cast<InputField*>(target)) {
        // Pressing the field already being edited keeps the text typed so far, since starting
        // again would reload the field's own text.
        if (field->isActiveAndEnabled() && !editing_) StartEditing(*field);
        return;
    }
    // Applied on the press itself, so a slider or scrollbar jumps to the pointer without waiting
    // for a move.
    DragTo(*target, at);
}

// Under a card only the mouse's hover is tracked; drags of the stick, camera and widgets stand
// still.
void DesktopInput::Move(int pointer, Vec2 at) {
    if (Card()) {
        if (pointer == kMousePointer) {
            hovered_.Reset();
            cardHovered_ = CardButtonAt(at);
        }
        return;
    }
    cardHovered_.clear();
    if (auto* t = touch(); t && touching_.count(pointer))
        t->PointerMove(pointer, {at.x, static_cast<float>(height_) - at.y});
    if (pointer == kMousePointer) {
        Widget* target = TargetAt(at);
        hovered_ = target ? target->HandleTo<Widget>() : fw::Handle<Widget>();
    }
    if (pointer == stickPointer_) HoldStick(at);
    if (pointer == lookPointer_) {
        engine_.input.AddLookDrag({at.x - lookFrom_.x, at.y - lookFrom_.y});
        lookFrom_ = at;
    }
    if (pointer == uiPointer_)
        if (Widget* w = pressed_.Get()) DragTo(*w, at);
}

void DesktopInput::Up(int pointer, Vec2 at) {
    // Runs before the card test, so a touch that began is also ended. Erasing tells whether it was
    // still known; one already cancelled by BeforeStep gets no second ending.
    if (auto* t = touch(); t && touching_.erase(pointer))
        t->PointerUp(pointer, {at.x, static_cast<float>(height_) - at.y});
    if (pointer == stickPointer_) {
        stickPointer_ = -1;
        // The pad may be gone by now, so the handle is tested before it is released.
        if (StickPad* pad = stick_.Get()) pad->Release();
        stick_.Reset();
    }
    if (pointer == lookPointer_) lookPointer_ = -1;
    if (pointer != uiPointer_) return;
    uiPointer_ = -1;
    // Read before the reset, because the release below still needs the widget on which the press
    // began.
    Widget* pressed = pressed_.Get();
    pressed_.Reset();
    const std::string cardPressed = std::exchange(cardPressed_, {});
    // A card takes only the presses made on it: one that came mid-click leaves the click to the widget
    // it began on.
    if (const OverlayCard* card = pressedUnderCard_ ? Card() : nullptr) {
        // A press and its release must meet on the same button of the card.
        const OverlayButton* b = cardPressed.empty() ? nullptr : OverlayButtonAt(*card, at);
        if (b && b->id == cardPressed && b->press) b->press();
        return;
    }
    // Sliding off a button before letting go cancels the tap.
    if (auto* b = dynamic_cast<Button*>(pressed); b && TargetAt(at) == b) b->Tap();
}

// Turns the pointer's place within the drawn rectangle into a fraction: x 150 on a slider from 100
// with width 200 gives 0.25. Outside the rectangle it falls below 0 or above 1 and is passed on as
// it is.
void DesktopInput::DragTo(Widget& widget, Vec2 at) {
    const PlacedWidget* p = placed_ ? FindPlaced(*placed_, &widget) : nullptr;
    // An unplaced widget or an empty rectangle is left alone, which also avoids dividing by zero.
    if (!p || p->rect.w <= 0 || p->rect.h <= 0) return;
    const ScreenRect& r = p->rect;
    if (auto* s = dynamic_cast<Slider*>(&widget)) {
        s->Drag((at.x - r.x) / r.w);
    } else if (auto* sb = dynamic_cast<Scrollbar*>(&widget); sb && sb->isActiveAndEnabled()) {
        // The longer side decides the axis; a vertical bar counts from its top.
        sb->SetValue(r.w >= r.h ? (at.x - r.x) / r.w : (at.y - r.y) / r.h);
    }
}

void DesktopInput::HoldStick(Vec2 at) {
    StickPad* pad = stick_.Get();
    const PlacedWidget* p = pad && placed_ ? FindPlaced(*placed_, pad) : nullptr;
    if (!p || p->rect.w <= 0 || p->rect.h <= 0) return;
    const ScreenRect& r = p->rect;
    // Measured from the pad's centre in half sizes with y up, so halfway to the right edge is 0.5.
    // Beyond the edge it passes 1.
    pad->Hold({(at.x - (r.x + r.w / 2)) / (r.w / 2), ((r.y + r.h / 2) - at.y) / (r.h / 2)});
}

void DesktopInput::Key(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Scancode code = key.keysym.scancode;
    // Releases are handled before the card and editing tests, so a key let go during either does
    // not stay held.
    if (!down) {
        if (held_.erase(code)) KeysToActions();
        return;
    }
    if (const OverlayCard* card = Card()) {
        if (key.repeat) return;
        if (const OverlayButton* b = OverlayButtonFor(*card, code); b && b->press) b->press();
        return;
    }
    // Stands before the repeat test so that a held Backspace goes on deleting. Enter submits the
    // text, while Escape drops it.
    if (editing_) {
        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)
            StopEditing(true);
        else if (code == SDL_SCANCODE_ESCAPE)
            StopEditing(false);
        else if (code == SDL_SCANCODE_BACKSPACE)
            PopUtf8(editText_);
        return;
    }
    if (key.repeat) return;
    // Only flips the wish in the device state; the session applies it to the window on its next
    // frame.
    if (code == SDL_SCANCODE_F11) engine_.device.fullScreen = !engine_.device.fullScreen;
    if (code == SDL_SCANCODE_TAB) {
        // Tab is a press of its own; it holds nothing.
        const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
        engine_.input.Tap(InputSource::Keyboard, shift ? Action::NavigateUp : Action::NavigateDown);
        showFocus_ = true;
        return;
    }
    held_.insert(code);
    KeysToActions();
    for (const KeyAction& k : kKeyActions)
        if (k.key == code && Navigates(k.action)) showFocus_ = true;
}

// Works out every action anew from the held keys instead of following single changes, so letting
// go of F while left Ctrl is down keeps the bite held.
void DesktopInput::KeysToActions() {
    InputActions& in = engine_.input;
    for (int a = 0; a < kActionCount; ++a) {
        bool held = false;
        for (const KeyAction& k : kKeyActions)
            held = held || (k.action == static_cast<Action>(a) && held_.count(k.key));
        in.SetHeld(InputSource::Keyboard, static_cast<Action>(a), held);
    }
}

void DesktopInput::ControllerAdded(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Debug(std::string("DesktopInput: controller not opened: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while later events carry the instance id, so the map
    // is keyed by the latter.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(id)) {  // announced twice: SDL counts opens, so close the second
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = Pad{c, {}, 0};
    const char* name = SDL_GameControllerName(c);
    Log::Debug(std::string("controller connected: ") + (name ? name : "unnamed"));
}

void DesktopInput::ControllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    controllers_.erase(it);
    // Pads share one input source, so whatever the lost one held must be released here; no further
    // events will come from it.
    engine_.input.ReleaseAll(InputSource::Controller);
}

void DesktopInput::ControllerAxis(const SDL_ControllerAxisEvent& axis) {
    auto it = controllers_.find(axis.which);
    if (it == controllers_.end() || axis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    float* a = it->second.axes;
    // The lowest reading, -32768, would give slightly less than -1. The value is stored because an
    // event brings one axis, while a stick's reading needs both.
    a[axis.axis] = std::max(-1.0f, static_cast<float>(axis.value) / 32767.0f);
    if (Card()) return;
    const Vec2 left = StickReading(a[SDL_CONTROLLER_AXIS_LEFTX], a[SDL_CONTROLLER_AXIS_LEFTY]);
    engine_.input.SetMove(InputSource::Controller, left);
    // A firm push of the left stick navigates menus as the d-pad does (play ignores it).
    constexpr float kFirm = 0.6f;
    // Each axis is compared by itself, so a full diagonal push, about 0.71 on both, navigates two
    // ways at once.
    const std::pair<Action, bool> pushes[] = {{Action::NavigateUp, left.y > kFirm},
                                              {Action::NavigateDown, left.y < -kFirm},
                                              {Action::NavigateLeft, left.x < -kFirm},
                                              {Action::NavigateRight, left.x > kFirm}};
    for (auto [action, pushed] : pushes) {
        const unsigned bit = 1u << static_cast<unsigned>(action);
        // The bit keeps the stick's own last state for the action. Without it, slight motion of a
        // resting stick would release a direction held on the d-pad, which shares the source.
        if (pushed == ((it->second.stickNavigation & bit) != 0)) continue;  // only its own changes
        it->second.stickNavigation ^= bit;
        engine_.input.SetHeld(InputSource::Controller, action, pushed);
        showFocus_ = showFocus_ || pushed;
    }
    engine_.input.SetLookStick(InputSource::Controller,
                               StickReading(a[SDL_CONTROLLER_AXIS_RIGHTX], a[SDL_CONTROLLER_AXIS_RIGHTY]));
}

void DesktopInput::ControllerButton(const SDL_ControllerButtonEvent& button) {
    if (!controllers_.count(button.which)) return;
    const bool down = button.state == SDL_PRESSED;
    if (const OverlayCard* card = Card()) {
        // Pads work a card through its keys: B stands for Escape and A for Return, and other
        // buttons map to no key.
        const SDL_Scancode key = button.button == SDL_CONTROLLER_BUTTON_B   ? SDL_SCANCODE_ESCAPE
                                 : button.button == SDL_CONTROLLER_BUTTON_A ? SDL_SCANCODE_RETURN
                                                                            : SDL_SCANCODE_UNKNOWN;
        if (down)
            if (const OverlayButton* b = OverlayButtonFor(*card, key); b && b->press) b->press();
        return;
    }
    if (editing_) return;
    for (const PadAction& p : kPadActions) {
        if (p.button != button.button) continue;
        engine_.input.SetHeld(InputSource::Controller, p.action, down);
        if (down && Navigates(p.action)) showFocus_ = true;
    }
}

void DesktopInput::StartEditing(InputField& field) {
    editing_ = field.HandleTo<InputField>();
    // Typing changes this copy alone; the field gets it on Submit.
    editText_ = field.text;
    held_.clear();  // keys held for the wolf are released into the text
    // Clearing held_ is not enough by itself: this tells the engine that those actions ended.
    KeysToActions();
    SDL_StartTextInput();
}

// The field is fetched before its handle is reset, and editing has already ended when Submit runs.
// If the field is gone, the text is dropped. The text is cleared last because Submit needs it.
void DesktopInput::StopEditing(bool submit) {
    InputField* f = editing_.Get();
    editing_.Reset();
    SDL_StopTextInput();
    if (f && submit) f->Submit(editText_);
    editText_.clear();
}

// Ends held play input from all sources, when the window loses focus and on each frame under a
// card. The widget press in uiPointer_ and pressed_ is left alone on purpose, since a click begun
// before a card came still belongs to its widget.
void DesktopInput::LetGoOfEverything() {
    held_.clear();
    for (int s = 0; s < kInputSourceCount; ++s) engine_.input.ReleaseAll(static_cast<InputSource>(s));
    // Keeps the open controller but zeroes its axes and navigation bits. A bit left set would
    // disagree with the released action, and ControllerAxis would then skip the next push as no
    // change.
    for (auto& [id, pad] : controllers_) pad = {pad.controller, {}, 0};
    if (StickPad* pad = stick_.Get()) pad->Release();
    stick_.Reset();
    // A finger still down has lost its role, so its motion does nothing until it presses again.
    stickPointer_ = lookPointer_ = -1;
    rightDrag_ = false;
}

void DesktopInput::Window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            LetGoOfEverything();
            // The flag is set within the call, and its test keeps a repeated focus event from
            // pausing twice.
            if (!paused_) engine_.SendApplicationPause(paused_ = true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (paused_) engine_.SendApplicationPause(paused_ = false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // No more motion arrives once the mouse has left, so the highlight would otherwise
            // stay on.
            hovered_.Reset();
            break;
        default:
            break;
    }
}

void DesktopInput::BeforeStep() {
    if (auto* t = touch()) {
        // A card takes the screen from under the fingers, as an overlay does on a phone.
        if (Card())
            for (int pointer : std::exchange(touching_, {})) t->PointerCancel(pointer);
        // Runs with or without a card, so that the cancels above also belong to a frame.
        t->NextFrame();
    }
    if (Card()) {
        // Nothing held under a card acts, and nothing resumes by itself once it goes.
        LetGoOfEverything();
        return;
    }
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return held_.count(a) || held_.count(b); };
    // Opposite keys cancel out: D and A together give 0. Two directions at once give 1 on both
    // axes, a length of about 1.41 that is not shortened here.
    engine_.input.SetMove(InputSource::Keyboard,
                          {static_cast<float>(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                                              held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
                           static_cast<float>(held(SDL_SCANCODE_W, SDL_SCANCODE_UP) -
                                              held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))});
}

}  // namespace fw
