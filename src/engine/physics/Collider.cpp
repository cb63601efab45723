/*
 * Ties a collider to its engine's physics world as it is enabled and disabled, and derives the
 * tag, centre and scale from its object.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/physics/Physics.h"

namespace fw {
namespace {
std::uint32_t g_nextSerial = 0;
}

// Serials start at 1 and rise with construction; PairKey builds contact keys from them.
Collider::Collider() : serial_(++g_nextSerial) {}

const std::string& Collider::tag() const { return object().tag; }

void Collider::OnEnabled() { PhysicsWorld::Of(engine()).Add(*this); }

void Collider::OnDisabled() { PhysicsWorld::Of(engine()).Remove(*this); }

Vec3 Collider::WorldCenter() const { return object().TransformPoint(center); }

float Collider::MaxScale() const {
    Vec3 s = object().lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace fw
