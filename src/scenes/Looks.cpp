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

Object& DressQuadruped(Object& animal, Vec3 body, float legs, Color color) {
    AddShape(animal, ShapeRenderer::Kind::Box, body, color, {0, legs + body.y / 2, 0});
    Object& head = animal.engine().CreateObject("Head", &animal);
    const float d = body.x * 0.9f;
    head.localPosition = {0, legs + body.y, body.z / 2};
    AddShape(head, ShapeRenderer::Kind::Sphere, {d, d, d}, color);
    return head;
}

}  // namespace fw::scenes
