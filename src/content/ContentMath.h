// Shared helpers of the model builders.
#pragma once

#include "engine/Math.h"

namespace fw::content {

// `a` at t = 0 to `b` at t = 1, each channel on its own.
Color Mix(Color a, Color b, float t);

}  // namespace fw::content
