// Scenes for the contact sheet of the animals: "Species <clip>" shows every species in a grid, each
// holding `clip` (its idle where it has none), the clip's phase running from 0 when the scene loads to 1
// kSheetFrames frames later, so a screenshot after N frames shows phase N / kSheetFrames in any window.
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

}  // namespace fw::scenes
