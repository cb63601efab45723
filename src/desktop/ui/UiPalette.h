// What the UI painter's parts share: the colours of controls (so the window's own cards look like the
// game's widgets) and the caption size.
#pragma once

#include "engine/Math.h"

namespace fw::paint {

inline constexpr Color kButton{0.20f, 0.36f, 0.58f, 1};
inline constexpr Color kButtonDead{0.36f, 0.36f, 0.40f, 1};
inline constexpr Color kButtonEdge{0.85f, 0.90f, 1.0f, 0.9f};
inline constexpr Color kTrack{0.12f, 0.12f, 0.16f, 0.85f};
inline constexpr Color kFill{0.32f, 0.72f, 0.42f, 1};
inline constexpr float kCaptionPixels = 22;  // reference pixels

inline Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace fw::paint
