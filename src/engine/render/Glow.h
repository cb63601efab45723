// A soft glow at its object (a lamp's halo, a pick-up's shimmer): a camera-facing disc of light of
// `radius` metres, fading out from the centre and drawn over the world without hiding it.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace fw {

class Glow : public Listed<Glow> {
public:
    Color color{1.0f, 0.85f, 0.5f, 0.8f};
    float radius = 0.5f;
    Vec3 center;  // local offset
};

}  // namespace fw
