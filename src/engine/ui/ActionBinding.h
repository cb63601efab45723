// Buttons bound to input actions, as the screens that build them decide: the back button of a screen to
// Back, a pause button to Back and Pause, a jump button to Jump. When an action is pressed, the bound
// button of the topmost shown UI layer is tapped as a click would tap it (a locked button swallows the
// press rather than letting it through), so the screen's own rules apply to keys and controllers too.
// Under a pop-up nothing else takes a press, and the move action reads still; where no button is bound,
// the press stays for the game (the wolf's reader takes Jump and Bite itself).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/input/InputActions.h"

namespace fw {

class Button;

class ActionBinding : public Listed<ActionBinding> {
public:
    std::uint32_t actions = 0;  // bit per Action
    bool Binds(Action a) const { return (actions >> static_cast<unsigned>(a)) & 1u; }
};

// Binds `button` to `actions` (adding to any it had); returns the button for chaining.
Button& BindActions(Button& button, std::initializer_list<Action> actions);

// The engine's half of the action layer, once a frame after sampling: routes the presses to bound
// buttons and moves the focus (engine().input.focus) that keyboard and controller navigation move between
// the buttons of the topmost layer: by direction where the window says where they show
// (InputActions::screenCentre), else in hierarchy order; Confirm taps it. Where the topmost layer shows an
// on-screen stick (play), the navigation keys steer instead.
void RouteActions(Engine& engine);
// The focused button while it is still in reach, else null. A window draws it as hovered.
Button* FocusedButton(Engine& engine);

// The draw order of the part of the screen `object` is in: its nearest active UiLayer's, else 0.
int ScreenLayerOf(const Object& object);
// The highest draw order shown.
int TopScreenLayer(Engine& engine);

}  // namespace fw
