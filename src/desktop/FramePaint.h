// What the frame renderer's parts share: the colours of controls (so the window's own cards look like
// the game's widgets), the caption size and conversions to SDL. Internal to platform/desktop.
#pragma once

#include <SDL.h>

#include <cmath>

#include "desktop/UiLayout.h"
#include "engine/Math.h"

namespace fw::paint {

inline constexpr Color kButton{0.20f, 0.36f, 0.58f, 1};
inline constexpr Color kButtonDead{0.36f, 0.36f, 0.40f, 1};
inline constexpr Color kButtonEdge{0.85f, 0.90f, 1.0f, 0.9f};
inline constexpr Color kTrack{0.12f, 0.12f, 0.16f, 0.85f};
inline constexpr Color kFill{0.32f, 0.72f, 0.42f, 1};
inline constexpr float kCaptionPixels = 22;  // reference pixels

inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
inline SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
inline SDL_FRect ToSdl(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }
inline Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace fw::paint
