// Scenes for the contact sheet of the animals. "Species <clip>" shows every species in a grid, side on,
// each holding `clip` (its idle where it has none), the clip's phase running from 0 when the scene loads
// to 1 kSheetFrames frames later, so a screenshot after N frames shows phase N / kSheetFrames in any
// window. "Species <view> <group>" (views "side", "front", "behind"; groups "wolves", "prey") shows one
// group idling in a row, close enough that faces read.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace fw::scenes {

inline constexpr int kSheetFrames = 60;

// The clips the sheet shows, in its order.
const std::vector<std::string>& SheetClips();
std::string SheetSceneName(const std::string& clip);
void BuildSpeciesSheetScene(Engine& e, const std::string& clip);

// The close views, as "<view> <group>" names, in the sheet's order.
const std::vector<std::string>& SheetViews();
void BuildSpeciesViewScene(Engine& e, const std::string& view);

}  // namespace fw::scenes
