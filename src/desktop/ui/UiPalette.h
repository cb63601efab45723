// The game's one palette and type scale, shared by the painter's parts (so the window's own cards look
// like the game's widgets).
#pragma once

#include "engine/Math.h"

namespace fw::paint {

// Buttons by role: the way on (amber), a rewarded video (violet), everything else (slate blue), level
// tiles (deep blue), and any that cannot be pressed.
inline constexpr Color kPrimary{0.95f, 0.56f, 0.16f, 1};
inline constexpr Color kReward{0.55f, 0.34f, 0.80f, 1};
inline constexpr Color kButton{0.22f, 0.40f, 0.58f, 1};
inline constexpr Color kTileButton{0.18f, 0.27f, 0.40f, 1};
inline constexpr Color kButtonDead{0.40f, 0.42f, 0.46f, 1};
inline constexpr Color kButtonEdge{0.85f, 0.90f, 1.0f, 0.9f};
inline constexpr Color kFocusRing{1.0f, 0.95f, 0.80f, 0.95f};
inline constexpr Color kShadow{0, 0, 0, 0.38f};
inline constexpr Color kTrack{0.12f, 0.12f, 0.16f, 0.85f};
inline constexpr Color kFill{0.36f, 0.76f, 0.40f, 1};

// Type scale, in reference pixels (1280x720): captions of buttons; the scenes' texts use the same steps
// (20 small, 24 body, 28 lead, 34 panel title, 44 screen title, 80 logo).
inline constexpr float kCaptionPixels = 22;

inline Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace fw::paint
