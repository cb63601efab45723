// Seeded placement of plants and props over a terrain: each rule fills its band of the map on a
// jittered grid, keeps off the clearings (where the hunt happens), off the path when it blocks, off the
// water or beside it as it asks, and keeps blockers apart. The same input gives the same placements.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "content/Landscape.h"
#include "content/Props.h"
#include "engine/Math.h"
#include "engine/world/Terrain.h"

namespace fw::content {

struct Clearing {
    Vec2 centre;  // x, z
    float radius;
};

struct ScatterRule {
    PropKind kind;
    float spacing;     // metres between grid points: one candidate per spacing x spacing
    float chance = 1;  // of a candidate being kept before the tests
    // Band, as the rounded-square distance from the middle, relative to the play area's half size:
    // from playHalf * bandFrom + bandFromMetres to playHalf * bandTo + bandToMetres.
    float bandFrom = 0, bandFromMetres = 0, bandTo = 1, bandToMetres = 0;
    float scaleMin = 0.8f, scaleMax = 1.2f;
    float maxSlopeDeg = 30;
    bool nearWater = false;  // only just above or in the shallows of the water
    bool blocks() const { return BlockingRadius(kind) > 0; }
};

struct ScatterInput {
    const Terrain* terrain = nullptr;
    const LandscapeStyle* style = nullptr;
    float playHalf = 40;  // the play area's half size, metres
    std::vector<Clearing> clearings;
    std::vector<ScatterRule> rules;
    std::uint64_t seed = 1;
};

struct Placement {
    PropKind kind;
    Vec3 position;  // on the ground: the lowest point under its footprint
    float yawDeg;
    float scale;
};

std::vector<Placement> Scatter(const ScatterInput& input);

// Whether (x, z) lies in a play area of half size `half`: a rounded square (LandscapeStyle::OpenDistance),
// so that the trees closing it in round its corners off.
inline bool InsidePlayArea(float x, float z, float half) {
    return LandscapeStyle::OpenDistance(x, z) <= half;
}

}  // namespace fw::content
