#pragma once

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace fw {

// A box turned with its object; `size` is the full edge length along each local axis.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    WorldShape worldShape() const override {
        Vec3 scale = object().lossyScale();
        WorldShape s;
        s.kind = WorldShape::Kind::Box;
        s.p0 = WorldCenter();
        s.halfExtents =
            Vec3{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)} *
            0.5f;
        s.rotation = object().rotation();
        return s;
    }
};

}  // namespace fw
