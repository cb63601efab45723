#pragma once

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace fw {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    WorldShape worldShape() const override {
        WorldShape s;
        s.kind = WorldShape::Kind::Sphere;
        s.p0 = s.p1 = WorldCenter();
        s.radius = radius * MaxScale();
        return s;
    }
};

}  // namespace fw
