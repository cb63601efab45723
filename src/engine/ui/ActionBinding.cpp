/*
 * Routes each frame's presses to the UI buttons of the topmost layer. RouteActions finds that
 * layer, lets navigation presses move the focus, gives Confirm to the focused button, then hands
 * what is still untaken to the buttons bound to it. The order matters, since a press taken by one
 * stage is gone for the next. ScreenLayerOf and TopScreenLayer together decide which buttons are
 * in reach, and the focus is kept in engine.input between frames.
 */
#include "engine/ui/ActionBinding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/StickPad.h"
#include "engine/ui/UiLayer.h"

namespace fw {
namespace {

constexpr Action kNavigation[] = {Action::NavigateUp, Action::NavigateDown, Action::NavigateLeft,
                                  Action::NavigateRight};

// Sibling indices from the root down: comparing two of these compares hierarchy (drawing) order.
std::vector<std::size_t> HierarchyPath(const Engine& engine, const Object& o) {
    std::vector<std::size_t> path;
    for (const Object* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : engine.roots();
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == at; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    // Gathered from the object upward; vector comparison has to start at the root.
    std::reverse(path.begin(), path.end());
    return path;
}

// Leaves `interactable` out on purpose of its callers: a locked button still counts as bound and
// swallows its press, while Collect adds that test itself.
bool Reachable(const Button* b, int top) {
    return b && b->isActiveAndEnabled() && ScreenLayerOf(b->object()) == top;
}

// The bound button of layer `top` drawn last (on top), null when none.
Button* BoundButton(Engine& engine, Action a, int top) {
    Button* best = nullptr;
    std::vector<std::size_t> bestPath;
    for (ActionBinding* binding : engine.registries.Of<ActionBinding>()) {
        Button* b = binding->Binds(a) ? binding->GetComponent<Button>() : nullptr;
        if (!Reachable(b, top)) continue;
        std::vector<std::size_t> path = HierarchyPath(engine, b->object());
        // Lexicographic: {0, 2} beats {0, 1, 5}, and a child beats its parent, whose path is a
        // prefix of its own.
        if (!best || path > bestPath) {
            best = b;
            bestPath = std::move(path);
        }
    }
    return best;
}

// Walks depth first, parent before children, so `into` ends up in hierarchy order, which the
// fallback navigation steps through. `steering` is only ever set here, so the caller must start it
// at false.
void Collect(const Object& o, int top, bool& steering, std::vector<Button*>& into) {
    if (!o.activeInHierarchy()) return;
    for (Component* c : o.GetComponents<Component>()) {
        if (auto* b = dynamic_cast<Button*>(c); b && b->interactable && Reachable(b, top)) into.push_back(b);
        if (auto* s = dynamic_cast<StickPad*>(c); s && s->isActiveAndEnabled() && ScreenLayerOf(o) == top)
            steering = true;
    }
    for (auto& child : o.children()) Collect(*child, top, steering, into);
}

// The button nearest `from` in the direction of `a`, by where they show (InputActions::screenCentre):
// `from` itself when none lies that way, the end when positions are unknown (navigation then goes by
// hierarchy order).
std::vector<Button*>::iterator Nearest(const InputActions& input, std::vector<Button*>& buttons,
                                       std::vector<Button*>::iterator from, Action a) {
    Vec2 origin;
    if (!input.screenCentre || !input.screenCentre(**from, origin)) return buttons.end();
    // Up is +y, so screenCentre has to give positions with y growing upward.
    const Vec2 dir = a == Action::NavigateUp     ? Vec2{0, 1}
                     : a == Action::NavigateDown ? Vec2{0, -1}
                     : a == Action::NavigateLeft ? Vec2{-1, 0}
                                                 : Vec2{1, 0};
    auto best = from;
    float bestScore = 0;
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        Vec2 at;
        if (it == from || !input.screenCentre(**it, at)) continue;
        const Vec2 d{at.x - origin.x, at.y - origin.y};
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops buttons behind or level with the origin, so a row's neighbours are no target for
        // up or down.
        if (along <= 1) continue;
        // Straight ahead beats nearer but far off to the side.
        const float score = along + 2 * std::fabs(d.x * dir.y - d.y * dir.x);
        // With 100 ahead and 10 aside the score is 120; with 60 ahead and 50 aside it is 160, so
        // the first wins. On a tie the earlier button stays.
        if (best == from || score < bestScore) {
            best = it;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

Button& BindActions(Button& button, std::initializer_list<Action> actions) {
    ActionBinding* binding = button.GetComponent<ActionBinding>();
    if (!binding) binding = &button.object().AddComponent<ActionBinding>();
    for (Action a : actions) binding->actions |= 1u << static_cast<unsigned>(a);
    return button;
}

// The nearest active layer wins even when an outer one has a higher order; a disabled layer is
// passed over and the walk goes on upward.
int ScreenLayerOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* layer = o->GetComponent<UiLayer>(); layer && layer->isActiveAndEnabled())
            return layer->sortingOrder;
    return 0;
}

// Starts from 0, the canvas itself, so a layer of negative order never becomes the top one.
int TopScreenLayer(Engine& engine) {
    int top = 0;
    for (UiLayer* layer : engine.registries.Of<UiLayer>()) top = std::max(top, layer->sortingOrder);
    return top;
}

Button* FocusedButton(Engine& engine) {
    auto* b = dynamic_cast<Button*>(engine.input.focus.Get());
    return b && b->isActiveAndEnabled() && ScreenLayerOf(b->object()) == TopScreenLayer(engine) ? b : nullptr;
}

void RouteActions(Engine& engine) {
    InputActions& input = engine.input;
    const InputCommand& cmd = input.command();
    const int top = TopScreenLayer(engine);
    if (top > 0) input.HoldStill();  // no steering a wolf from under a pop-up either
    bool any = false;
    for (int a = 0; a < kActionCount; ++a) any = any || cmd.untaken(static_cast<Action>(a));
    // Comes after HoldStill, which has to act in frames without a press too.
    if (!any) return;

    bool navigating = false;
    for (Action a : kNavigation) navigating = navigating || cmd.untaken(a);
    if (navigating) {
        std::vector<Button*> buttons;
        bool steering = false;
        for (auto& root : engine.roots()) Collect(*root, top, steering, buttons);
        if (!steering) {
            // A focus that is empty, locked or on another layer is not in the list, so `at` is the
            // end and navigation enters afresh.
            auto at = std::find(buttons.begin(), buttons.end(), input.focus.Get());
            for (Action a : kNavigation) {
                // Take comes first so that the press is used up even when there is no button to
                // move to.
                if (!input.Take(a) || buttons.empty()) continue;
                if (at != buttons.end())
                    if (auto near = Nearest(input, buttons, at, a); near != buttons.end()) {
                        // Nearest gives back `at` itself when nothing lies that way, so the focus
                        // stays put; only unknown positions fall through to hierarchy order.
                        at = near;
                        continue;
                    }
                const bool forward = a == Action::NavigateDown || a == Action::NavigateRight;
                const auto n = static_cast<std::ptrdiff_t>(buttons.size());
                // Adding n - 1 steps back without going negative: of 3 buttons, from index 0 back
                // is (0 + 2) % 3 = 2, and from 2 forward is 0. Without a focus, forward enters at
                // the first and backward at the last.
                std::ptrdiff_t i = at == buttons.end() ? (forward ? 0 : n - 1)
                                                       : ((at - buttons.begin()) + (forward ? 1 : n - 1)) % n;
                at = buttons.begin() + i;
            }
            if (at != buttons.end()) input.focus = (*at)->HandleTo<Component>();
        }
    }
    // The focused button takes Confirm even when locked, which keeps the press from also reaching
    // a button bound to Confirm below.
    if (Button* f = FocusedButton(engine); f && input.Take(Action::Confirm)) f->Tap();

    std::vector<Button*> tapped;
    for (int i = 0; i < kActionCount; ++i) {
        const Action a = static_cast<Action>(i);
        if (!cmd.untaken(a)) continue;
        // Looked up anew for each action, since an earlier tap may have hidden or replaced
        // buttons.
        Button* b = BoundButton(engine, a, top);
        // Nothing under a pop-up takes a press: a bound button of the layer does, or none does.
        if (!b && top == 0) continue;
        input.Take(a);
        // A button bound to both Back and Pause is tapped once when both are pressed in the same
        // frame.
        if (b && std::find(tapped.begin(), tapped.end(), b) == tapped.end()) {
            tapped.push_back(b);
            b->Tap();
        }
    }
}

}  // namespace fw
