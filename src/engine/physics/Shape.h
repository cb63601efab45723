// World-space shapes of colliders and the exact tests between them. Units: metres. Spheres and
// capsules are exact; boxes are oriented. No allocation.
#pragma once

#include "engine/Math.h"

namespace fw {

struct WorldShape {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vec3 p0;           // sphere and box: centre; capsule: one end of the core segment
    Vec3 p1;           // capsule: the other end (equal to p0 for a capsule no taller than wide)
    float radius = 0;  // sphere and capsule
    Vec3 halfExtents;  // box, along its own axes
    Quat rotation;     // box orientation
};

struct Bounds {
    Vec3 min, max;
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

Bounds BoundsOf(const WorldShape& s);

// True when the shapes touch or overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);

// Distance along the unit `direction` to the first surface point within `maxDistance`. A ray that
// starts inside the shape does not hit it, as in mainstream engines.
bool RayCast(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance);

}  // namespace fw
