#pragma once

#include "engine/Engine.h"

namespace fw::scenes {

inline constexpr int kLevelButtons = 30;

// "ThemeLevel": thirty level buttons "Level0".."Level29" in "LevelList" (with its scroll bar), each
// laid out as levelselectionscript expects, plus "Lock<i>" overlays, the skip and back buttons, the
// second-wolf notice and the overlay to the gameplay scene.
void BuildThemeLevelScene(Engine& e);

}  // namespace fw::scenes
