// Simple shapes for the scenes' objects that have no model of their own (ShapeRenderer).
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ShapeRenderer.h"

namespace fw::scenes {

// `size` and `center` as ShapeRenderer reads them, in metres.
ShapeRenderer& AddShape(Object& object, ShapeRenderer::Kind kind, Vec3 size, Color color, Vec3 center = {});

}  // namespace fw::scenes
