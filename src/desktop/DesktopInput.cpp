#include "desktop/DesktopInput.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Engine.h"
#include "engine/TouchInput.h"
#include "engine/kit/InputReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace fw {
namespace {

constexpr int kMousePointer = 0;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool NameSuggestsBack(const std::string& name) {
    const std::string lower = Lower(name);
    for (const char* word : {"back", "pause", "resume", "close"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

InputReader* ActiveReader(const Engine& engine) {
    // One wolf plays at a time: no walk. With more, the first in hierarchy order steers.
    const auto& readers = engine.registries.Of<InputReader>();
    if (readers.size() <= 1) return readers.size() ? readers.items()[0] : nullptr;
    for (auto& root : engine.roots())
        for (InputReader* r : root->GetComponentsInChildren<InputReader>())
            if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((last & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

}  // namespace

PointerTouchInput* DesktopInput::touch() const {
    return dynamic_cast<PointerTouchInput*>(engine_.services.touch.get());
}

PointerState DesktopInput::pointerState() const {
    PointerState s;
    s.hovered = hovered_.Get();
    s.pressed = pressed_.Get();
    s.editing = editing_.Get();
    if (s.editing) s.editText = editText_;
    s.overlayHovered = cardHovered_;
    s.overlayPressed = cardPressed_;
    return s;
}

Widget* DesktopInput::TargetAt(Vec2 at) const { return placed_ ? PointerTarget(*placed_, at) : nullptr; }

std::string DesktopInput::CardButtonAt(Vec2 at) const {
    const OverlayCard* card = Card();
    const OverlayButton* b = card ? OverlayButtonAt(*card, at) : nullptr;
    return b ? b->id : std::string();
}

int DesktopInput::FingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    return fingers_[finger] = nextFinger_++;
}

void DesktopInput::Handle(const SDL_Event& e) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            Window(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Move(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            Down(FingerPointer(e.tfinger.fingerId, true), {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERMOTION:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0)
                Move(p, {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERUP:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0) {
                Up(p, {e.tfinger.x * w, e.tfinger.y * h});
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key);
            break;
        case SDL_TEXTINPUT:
            if (Card()) break;
            if (InputField* f = editing_.Get()) {
                std::string next = editText_ + e.text.text;
                std::size_t chars = 0;
                for (unsigned char c : next) chars += (c & 0xC0) != 0x80;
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
        t->PointerDown(pointer, {at.x, static_cast<float>(height_) - at.y});
        touching_.insert(pointer);
    }
    if (uiPointer_ >= 0) return;  // one pointer works the widgets at a time
    uiPointer_ = pointer;
    if (card) {
        pressed_.Reset();
        cardPressed_ = CardButtonAt(at);
        return;
    }
    Widget* target = TargetAt(at);
    if (editing_ && target != editing_.Get()) StopEditing(true);
    pressed_ = target ? target->HandleTo<Widget>() : fw::Handle<Widget>();
    if (!target) return;
    if (auto* field = dynamic_cast<InputField*>(target)) {
        if (field->isActiveAndEnabled() && !editing_) StartEditing(*field);
        return;
    }
    DragTo(*target, at);
}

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
    if (pointer == uiPointer_)
        if (Widget* w = pressed_.Get()) DragTo(*w, at);
}

void DesktopInput::Up(int pointer, Vec2 at) {
    if (auto* t = touch(); t && touching_.erase(pointer))
        t->PointerUp(pointer, {at.x, static_cast<float>(height_) - at.y});
    if (pointer != uiPointer_) return;
    uiPointer_ = -1;
    Widget* pressed = pressed_.Get();
    pressed_.Reset();
    const std::string cardPressed = std::exchange(cardPressed_, {});
    if (const OverlayCard* card = Card()) {
        // A press and its release must meet on the same button of the card.
        const OverlayButton* b = cardPressed.empty() ? nullptr : OverlayButtonAt(*card, at);
        if (b && b->id == cardPressed && b->press) b->press();
        return;
    }
    if (auto* b = dynamic_cast<Button*>(pressed); b && TargetAt(at) == b) b->Tap();
}

void DesktopInput::DragTo(Widget& widget, Vec2 at) {
    const PlacedWidget* p = placed_ ? FindPlaced(*placed_, &widget) : nullptr;
    if (!p || p->rect.w <= 0 || p->rect.h <= 0) return;
    const ScreenRect& r = p->rect;
    if (auto* s = dynamic_cast<Slider*>(&widget)) {
        s->Drag((at.x - r.x) / r.w);
    } else if (auto* sb = dynamic_cast<Scrollbar*>(&widget); sb && sb->isActiveAndEnabled()) {
        sb->SetValue(r.w >= r.h ? (at.x - r.x) / r.w : (at.y - r.y) / r.h);
    }
}

void DesktopInput::Key(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Scancode code = key.keysym.scancode;
    if (!down) {
        held_.erase(code);
        return;
    }
    if (const OverlayCard* card = Card()) {
        if (key.repeat) return;
        if (const OverlayButton* b = OverlayButtonFor(*card, code); b && b->press) b->press();
        return;
    }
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
    held_.insert(code);
    if (code == SDL_SCANCODE_SPACE) jump_ = true;
    if (code == SDL_SCANCODE_F || code == SDL_SCANCODE_LCTRL) bite_ = true;
    if (code == SDL_SCANCODE_E) PressNamed("eat");
    if (code == SDL_SCANCODE_ESCAPE) Escape();
}

void DesktopInput::Escape() {
    if (placed_)
        for (auto it = placed_->rbegin(); it != placed_->rend(); ++it) {
            auto* b = dynamic_cast<Button*>(it->widget);
            if (b && b->interactable && NameSuggestsBack(b->object().name)) {
                b->Tap();
                return;
            }
        }
    quit_ = true;
}

bool DesktopInput::PressNamed(const char* prefix) {
    if (!placed_) return false;
    for (auto it = placed_->rbegin(); it != placed_->rend(); ++it) {
        auto* b = dynamic_cast<Button*>(it->widget);
        if (!b || !Lower(b->object().name).starts_with(prefix)) continue;
        b->Tap();  // a locked button ignores it, as it would a finger
        return true;
    }
    return false;
}

void DesktopInput::StartEditing(InputField& field) {
    editing_ = field.HandleTo<InputField>();
    editText_ = field.text;
    held_.clear();  // keys held for the wolf are released into the text
    SDL_StartTextInput();
}

void DesktopInput::StopEditing(bool submit) {
    InputField* f = editing_.Get();
    editing_.Reset();
    SDL_StopTextInput();
    if (f && submit) f->Submit(editText_);
    editText_.clear();
}

void DesktopInput::Window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            held_.clear();
            if (!paused_) engine_.SendApplicationPause(paused_ = true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (paused_) engine_.SendApplicationPause(paused_ = false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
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
        t->NextFrame();
    }
    InputReader* reader = ActiveReader(engine_);
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return held_.count(a) || held_.count(b); };
    Vec2 stick{
        static_cast<float>(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                           held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
        static_cast<float>(held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))};
    if (Card()) stick = {};  // keys held under a card do not steer
    const bool steering = stick.x != 0 || stick.y != 0;
    // Only keys that steer (or just stopped) write the stick, so an on-screen stick keeps working.
    if (reader && (steering || wasSteering_)) reader->SetStick(stick);
    wasSteering_ = steering;
    // The screen's own jump and bite buttons carry the game's rules (a jump lockout); without them the
    // keys press the reader itself.
    if (jump_ && !PressNamed("jump") && reader) reader->PressJump();
    if (bite_ && !PressNamed("bite") && reader) reader->PressBite();
    jump_ = bite_ = false;
}

}  // namespace fw
