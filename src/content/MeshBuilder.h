// Low-poly modelling by code: lofted tubes and cones, flat shaded (each triangle its own vertices and
// face normal), each ring of a loft skinned to up to four bones so that joints bend smoothly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/MeshData.h"

namespace fw::content {

struct Skin {
    std::array<std::uint8_t, 4> joints{0, 0, 0, 0};
    std::array<float, 4> weights{1, 0, 0, 0};
};
// `a` with weight 1 - t and `b` with t.
Skin Between(int a, int b, float t);
Skin Only(int bone);

// One cross-section of a loft: an ellipse round `centre`, across the loft's direction, `rx` wide toward
// `side` and `ry` high (the remaining axis). The half below may be of another height (`ryLow`, when not
// negative) and narrower (`keel`: the share of the width lost at the bottom, a chest's keel). Fur:
// `jag` pushes every other point out by that share of the radius (and the others in by a third of it),
// and `twist` turns the ring by that share of one side, so staggered rings make a shaggy outline.
struct Ring {
    Vec3 centre;
    float rx = 0.1f, ry = 0.1f;
    Skin skin;
    float ryLow = -1;
    float keel = 0;
    float jag = 0;
    float twist = 0;
};

// Colour of a triangle from its centre and face normal (mesh space).
using Paint = std::function<Color(Vec3 centre, Vec3 normal)>;
Paint Solid(Color c);

class MeshBuilder {
public:
    // A loft through `rings` with `sides` faces round; `side` is the direction the rings' x radius
    // points along (kept square to the loft). Ends with fewer than 1 mm radius close to a point, the
    // others get flat caps.
    void Loft(const std::vector<Ring>& rings, int sides, Vec3 side, const Paint& paint);
    // One triangle; turned to face away from `inside`.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Skin& sa, const Skin& sb, const Skin& sc,
                  const Paint& paint);

    MeshData Finish();

private:
    MeshData mesh_;
};

}  // namespace fw::content

namespace fw::content {

// A flat disc on y = 0 facing up, `centre` colour in the middle shading to `rim` at `radius` (a soft
// glow when the rim's alpha is 0).
MeshData FlatDisc(float radius, int sides, Color centre, Color rim);

}  // namespace fw::content
