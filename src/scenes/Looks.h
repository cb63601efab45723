// How the gameplay scene's objects look to a renderer: the one place where shapes are given to them, so
// that the environments, wolves and animals stay free of drawing details. Headless runs draw nothing.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::scenes {

enum class LookKind { Box, Sphere, Capsule, Plane };

// `size` in metres (box edges; sphere diameter in x; capsule diameter in x and whole height in y; plane
// x by z), centred `center` above the object's origin in its local space.
void AddLook(Object& object, LookKind kind, Vec3 size, Color color, Vec3 center = {});

}  // namespace fw::scenes
