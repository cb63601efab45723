#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace fw {

// A capsule along the object's up axis. `height` is the whole length, caps included; a height below
// twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    WorldShape worldShape() const override {
        Vec3 scale = object().lossyScale();
        float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
        float half = std::max(height * std::fabs(scale.y) * 0.5f - r, 0.0f);
        Vec3 c = WorldCenter(), up = object().up();
        WorldShape s;
        s.kind = WorldShape::Kind::Capsule;
        s.p0 = c - up * half;
        s.p1 = c + up * half;
        s.radius = r;
        return s;
    }
};

}  // namespace fw
