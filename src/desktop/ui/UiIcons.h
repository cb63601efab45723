// The game's icons, drawn by code as vector shapes into the draw list, so they are as sharp at
// 1920x1080 as at 800x480. A picture whose sprite is named "icon_<name>" (icon_coin, icon_lock, ...)
// draws as the icon of that name in its rectangle, in its colour (the coin keeps its gold).
#pragma once

#include <optional>
#include <string_view>

#include "desktop/UiLayout.h"
#include "engine/Math.h"

namespace fw::ui {

class UiDrawList;

enum class Icon {
    Coin,
    Lock,
    Star,
    Play,
    Pause,
    Home,
    Restart,
    Next,
    Back,
    Gear,
    Sound,
    Music,
    Vibration,
    Video,
    Gift,
    Wheel,
    Paw,
    Trophy,
    Check,
    Close,
    // A pointer on the screen's edge, the way to something out of view: up, then clockwise in eighths.
    Edge0,
    Edge1,
    Edge2,
    Edge3,
    Edge4,
    Edge5,
    Edge6,
    Edge7,
    // The hunt's own: the prey's heads on a dark badge, a carcass (keeps its meat and bone) and the
    // move stick's base and knob.
    Deer,
    Boar,
    Bear,
    Carcass,
    Stick,
    Knob,
    // A wolf's stats: claw marks (power), a bolt (speed), a heart (health).
    Power,
    Speed,
    Health,
};
inline constexpr int kIconCount = 37;

// The icon a sprite name asks for ("icon_home"; "icon_deer_yellow" names its colour after the icon's
// name), none for any other name.
std::optional<Icon> IconNamed(std::string_view spriteName);
// Whether the name says a colour after the icon's name ("icon_deer_yellow").
bool IconNameHasColour(std::string_view spriteName);
std::string_view IconName(Icon icon);

// `icon` in the largest square centred in `box`, in `color`.
void DrawIcon(UiDrawList& out, Icon icon, const ScreenRect& box, Color color);

}  // namespace fw::ui
