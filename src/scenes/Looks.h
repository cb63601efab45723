// How the gameplay scene's objects look in a window: one flat-shaded shape each (ShapeRenderer).
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ShapeRenderer.h"

namespace fw::scenes {

// `size` and `center` as ShapeRenderer reads them, in metres.
ShapeRenderer& AddShape(Object& object, ShapeRenderer::Kind kind, Vec3 size, Color color, Vec3 center = {});

// A four-legged animal facing +z: its body a box `body` large (width, height, length) standing
// `legs` metres off the ground, on the object itself, and a "Head" child at the front. Returns the head.
Object& DressQuadruped(Object& animal, Vec3 body, float legs, Color color);

}  // namespace fw::scenes
