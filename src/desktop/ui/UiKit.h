// The UI kit's pieces, drawn by code into a draw list: rounded buttons with a soft shadow and a light
// gradient whose look follows their state (pressed: smaller and darker; hovered: lighter; disabled:
// flat grey; focused: a ring), cards for panels, chips and rounded gauges.
#pragma once

#include <string_view>

#include "desktop/ui/UiDrawList.h"

namespace fw::ui::kit {

enum class Role { Primary, Reward, Secondary, Tile };

// A button's role from its object's name: "PlayButton", "NextBtn" lead on; "...Video...", "Skip...",
// "Double..." are paid by a video; "Level<n>" are tiles.
Role RoleOfName(std::string_view name);
Color ColorOf(Role role);

struct State {
    bool live = true, hot = false, down = false, focused = false;
};

// Draws a button's body in `r`; returns where its caption goes (pressed, it sinks with the body).
ScreenRect Button(UiDrawList& out, const ScreenRect& r, Color base, State s, float scale);
// A panel's card: shadow, gradient from a lighter top, a fine light rim.
void Card(UiDrawList& out, const ScreenRect& r, Color base, float scale);
// A small rounded backing (a counter's chip, a tile's cell).
void Chip(UiDrawList& out, const ScreenRect& r, Color base, float scale);
// A rounded bar filled `fraction` from the left.
void Gauge(UiDrawList& out, const ScreenRect& r, float fraction, Color fill, Color track);

}  // namespace fw::ui::kit
