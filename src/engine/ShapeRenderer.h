// What an object looks like to the desktop renderer: one flat-shaded primitive in the object's local
// space, turned and scaled with it. Headless runs ignore it. Units: metres.
//
//   Box      `size` is the full edge length along each local axis
//   Sphere   diameter `size.x`
//   Capsule  diameter `size.x`, whole height `size.y` (caps included), along the local up axis
//   Plane    ground of `size.x` by `size.z`, facing local up; drawn under everything else
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

// Enabled ones on active objects are in engine().registries.Of<ShapeRenderer>(), the renderer's list.
class ShapeRenderer : public Listed<ShapeRenderer> {
public:
    enum class Kind { Box, Sphere, Capsule, Plane };

    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};
    Vec3 center;  // offset of the shape's centre, local space
    Color color{0.8f, 0.8f, 0.8f, 1};
};

}  // namespace fw
