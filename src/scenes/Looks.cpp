/*
 * Adds a ShapeRenderer to the given object, fills its four fields and returns it for the caller to
 * adjust.
 */
#include "scenes/Looks.h"

#include "engine/Engine.h"

namespace fw::scenes {

ShapeRenderer& AddShape(Object& object, ShapeRenderer::Kind kind, Vec3 size, Color color, Vec3 center) {
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.kind = kind;
    shape.size = size;
    shape.color = color;
    shape.center = center;
    return shape;
}

}  // namespace fw::scenes
