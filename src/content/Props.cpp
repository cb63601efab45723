/*
 * Models each kind of prop from hand-set cones, lumpy balls and thin blades, with a seeded hash
 * varying most of them. BuildProp hands one FacetBuilder to the shape's own function, which adds
 * coloured triangles to it, and Finish then gives the mesh away. Separate tables describe the same
 * shapes to walkers and the camera. Their numbers are not derived from the meshes, so a change to
 * a shape's size has to be carried over to them by hand.
 */
#include "content/Props.h"

#include <cmath>
#include <memory>

#include "content/ContentMath.h"
#include "content/Noise.h"

namespace fw::content {
namespace {

constexpr float kTau = 6.2831853f;

// Flat-shaded triangles: three vertices of their own per face.
class FacetBuilder {
public:
    // Takes the winding as given: the normal follows the corner order a, b, c, so callers must
    // pass corners counter-clockwise as seen from outside.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
        const Vec3 n = Cross(b - a, c - a).Normalized();
        for (Vec3 p : {a, b, c}) {
            MeshVertex v;
            v.position = p;
            v.normal = n;
            v.color = color;
            mesh_->indices.push_back(static_cast<std::uint32_t>(mesh_->vertices.size()));
            mesh_->vertices.push_back(v);
        }
    }
    // Both faces, for thin blades seen from either side.
    void Blade(Vec3 a, Vec3 b, Vec3 c, Color color) {
        Triangle(a, b, c, color);
        Triangle(a, c, b, color);
    }
    // A cone (or a frustum when `topRadius` > 0) round the y axis from `base` up `height`.
    void Cone(Vec3 base, float radius, float topRadius, float height, int sides, Color side, Color top,
              float twist = 0) {
        const Vec3 apex = base + Vec3{0, height, 0};
        // A pointed cone costs two triangles a side and a frustum four, counting the underside and
        // top. `twist` is in radians and turns the whole cone.
        for (int i = 0; i < sides; ++i) {
            const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides) + twist;
            const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides) + twist;
            const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            const Vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
            // Alternate faces a shade apart, for the faceted look under any light.
            const Color c = i % 2 ? Mix(side, top, 0.12f) : side;
            // With no top radius there is no top face, and `top` shows only as the slight tint on
            // every other side.
            if (topRadius <= 0) {
                Triangle(b0, apex, b1, c);
            } else {
                const Vec3 t0 = apex + d0 * topRadius, t1 = apex + d1 * topRadius;
                Triangle(b0, t0, t1, c);
                Triangle(b0, t1, b1, c);
                Triangle(apex, t1, t0, top);
            }
            Triangle(base, b0, b1, Mix(side, {0, 0, 0, 1}, 0.3f));  // underside
        }
    }
    // A lumpy ball: an icosahedron with its corners pushed in or out by `lumps`.
    void Blob(Vec3 centre, Vec3 radii, float lumps, std::uint32_t seed, Color color, Color topColor) {
        static const float t = 1.618034f;
        // The corners of a regular icosahedron, with t the golden ratio. They are normalised
        // below, so `radii` alone sets the size.
        static const Vec3 kCorners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                          {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                          {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
        Vec3 p[12];
        for (int i = 0; i < 12; ++i) {
            // Maps the hash from 0..1 to -1..1, so lumps 0.28 gives factors from 0.72 to 1.28.
            // Each corner is moved once and shared by its faces, which keeps the surface closed.
            // The 7 sets this draw apart from the other shapes' draws on the same seed, which use
            // 1 to 6.
            const float k = 1 + lumps * (Hash01(i, 7, seed) * 2 - 1);
            const Vec3 d = kCorners[i].Normalized() * k;
            p[i] = centre + Vec3{d.x * radii.x, d.y * radii.y, d.z * radii.z};
        }
        for (auto& f : kFaces) {
            const Vec3 a = p[f[0]], b = p[f[1]], c = p[f[2]];
            // Height of the face's middle above the centre, as a share of the vertical radius.
            // Faces at or below the centre keep `color`; one at half the radius takes half of
            // `topColor`.
            const float up = std::clamp(((a + b + c) * (1.0f / 3) - centre).y / radii.y, -1.0f, 1.0f);
            // A face winds outward when its normal points away from the centre.
            const bool outward = Dot(Cross(b - a, c - a), a - centre) > 0;
            const Color col = Mix(color, topColor, std::clamp(up, 0.0f, 1.0f));
            if (outward)
                Triangle(a, b, c, col);
            else
                Triangle(a, c, b, col);
        }
    }
    // The pointer is moved out and leaves the builder without a mesh, so nothing may be added
    // after this.
    MeshPtr Finish() {
        mesh_->RecomputeBounds();
        return std::move(mesh_);
    }

private:
    std::shared_ptr<MeshData> mesh_ = std::make_shared<MeshData>();
};

void Conifer(FacetBuilder& b, const PropPalette& p, bool snowy, std::uint32_t seed, bool far) {
    const Color top = snowy ? p.snow : Mix(p.needles, {0.5f, 0.7f, 0.4f, 1}, 0.15f);
    // Far away, one five-sided cone of 10 triangles stands in for the trunk and tiers, which take
    // 62, or 104 with snow. It ignores the seed, and its tip at 6.2 m is close to the near tree's
    // 6.4 m.
    if (far) {
        b.Cone({0, 0.6f, 0}, 1.5f, 0, 5.6f, 5, p.needles, top);
        return;
    }
    b.Cone({0, 0, 0}, 0.2f, 0.14f, 1.4f, 5, p.bark, p.bark);
    const int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        const float f = static_cast<float>(i) / tiers;
        // Radii step down 1.7, 1.25, 0.8, each with up to 0.15 added by the seed. That is less
        // than the 0.45 step, so a tier is never wider than the one below.
        const float r = 1.7f - 0.45f * static_cast<float>(i) + 0.15f * Hash01(i, 1, seed);
        const Color tier = Mix(p.needles, top, snowy ? 0.25f * f : 0.15f * f);
        // Bases at 1.0, 2.5 and 4.0 m with heights near 2.5 m make the tiers overlap: the lowest
        // ends at 3.6 m, well inside the second.
        const Vec3 base{0, 1.0f + 1.5f * static_cast<float>(i), 0};
        // The snow cap reuses both values so that its faces line up with the tier's. At 0.42 of
        // the height the tier has narrowed to 0.58 of its radius, so a cap of 0.64 stays outside
        // it, and its tip ends at 1.02 of the height, just over the tier's.
        const float h = 2.6f - 0.3f * f, twist = 0.4f * static_cast<float>(i);
        b.Cone(base, r, 0, h, 7, tier, tier, twist);
        // Snow lies on the upper half of each tier: a cap standing a little proud of the needles.
        if (snowy) b.Cone(base + Vec3{0, h * 0.42f, 0}, r * 0.64f, 0, h * 0.6f, 7, p.snow, p.snow, twist);
    }
}

void Broadleaf(FacetBuilder& b, const PropPalette& p, bool snowy, std::uint32_t seed, bool far) {
    const Color top = snowy ? Mix(p.leaves, p.snow, 0.7f) : Mix(p.leaves, {0.7f, 0.8f, 0.4f, 1}, 0.2f);
    if (far) {
        b.Cone({0, 0, 0}, 0.25f, 0.2f, 2.4f, 4, p.bark, p.bark);
        // Shares the seed of the near tree's main crown, so the same corners bulge, only less, and
        // the outline changes little when the versions switch.
        b.Blob({0, 3.6f, 0}, {2, 1.7f, 2}, 0.1f, seed, p.leaves, top);
        return;
    }
    b.Cone({0, 0, 0}, 0.28f, 0.18f, 2.6f, 6, p.bark, p.bark);
    b.Blob({0, 3.7f, 0}, {1.9f, 1.6f, 1.9f}, 0.18f, seed, p.leaves, top);
    // Seeds of their own keep the side lobes from repeating the main crown's lumps.
    b.Blob({0.9f, 3.1f, 0.4f}, {1.1f, 1.0f, 1.1f}, 0.2f, seed + 1, Mix(p.leaves, {0, 0, 0, 1}, 0.08f), top);
    b.Blob({-0.7f, 3.3f, -0.6f}, {1.2f, 1.0f, 1.2f}, 0.2f, seed + 2, p.leaves, top);
}

void Grass(FacetBuilder& b, const PropPalette& p, std::uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        // Blades are a seventh of a turn (0.143) apart and shift by less than 0.1 of a turn, so
        // they never swap places or coincide.
        const float a = kTau * (static_cast<float>(i) / 7 + 0.1f * Hash01(i, 2, seed));
        const Vec3 d{std::cos(a), 0, std::sin(a)}, side{-d.z, 0, d.x};
        const float h = 0.4f + 0.35f * Hash01(i, 3, seed);
        const Color tip = Mix(p.grass, {0.85f, 0.85f, 0.5f, 1}, 0.25f);
        // The blades share a root at the origin, 0.12 m wide, and lean 0.22 m outward to tips 0.4
        // to 0.75 m high.
        b.Blade(side * -0.06f, side * 0.06f, d * 0.22f + Vec3{0, h, 0},
                Mix(p.grass, tip, 0.15f * static_cast<float>(i % 4)));
    }
}

void Reeds(FacetBuilder& b, const PropPalette& p, std::uint32_t seed) {
    for (int i = 0; i < 8; ++i) {
        const float a = kTau * Hash01(i, 4, seed), r = 0.3f * Hash01(i, 5, seed);
        const Vec3 foot{r * std::cos(a), 0, r * std::sin(a)};
        // Leaning along the foot's own direction spreads the clump outward, to at most 0.3 + 0.15
        // = 0.45 m from the middle, the radius PropVolumes gives it.
        const Vec3 lean{0.15f * std::cos(a), 0, 0.15f * std::sin(a)};
        const float h = 1.2f + 0.6f * Hash01(i, 6, seed);
        const Vec3 side{-std::sin(a) * 0.03f, 0, std::cos(a) * 0.03f};
        b.Blade(foot - side, foot + side, foot + lean + Vec3{0, h, 0}, p.reed);
        // Reeds 0, 3 and 6 get a head, set four fifths of the way up the leaning blade. For the
        // shortest reed, 1.2 m, it spans 0.96 to 1.16 m and stays below the tip.
        if (i % 3 == 0)  // a seed head on some
            b.Cone(foot + lean * 0.8f + Vec3{0, h * 0.8f, 0}, 0.05f, 0.05f, 0.2f, 4, {0.35f, 0.22f, 0.12f, 1},
                   {0.35f, 0.22f, 0.12f, 1});
    }
}

void Log(FacetBuilder& b, const PropPalette& p) {
    // A frustum turned onto its side: built upright, then laid along x.
    FacetBuilder upright;
    upright.Cone({0, -1.5f, 0}, 0.28f, 0.24f, 3.0f, 7, p.bark, Mix(p.bark, {0.8f, 0.65f, 0.45f, 1}, 0.6f));
    MeshPtr m = upright.Finish();
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        Vec3 q[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 v = m->vertices[m->indices[i + static_cast<std::size_t>(k)]].position;
            // Swapping x and y lays the 3 m length along x. The lift of 0.26 is midway between the
            // end radii 0.28 and 0.24, so the log rests about on the ground.
            q[k] = {v.y, v.x + 0.26f, v.z};
        }
        b.Triangle(q[0], q[2], q[1], m->vertices[m->indices[i]].color);  // the turn mirrors: rewind
    }
}

}  // namespace

const char* PropName(PropKind kind) {
    // Indexed by the enum's value, so the names must keep the order of PropKind.
    static const char* const kNames[kPropKinds] = {"Conifers", "Broadleaves", "Bushes", "Grass",
                                                   "Rocks",    "Logs",        "Reeds"};
    return kNames[static_cast<int>(kind)];
}

// `far` changes only the two trees. Grass, logs and reeds ignore `snowy`, and a log ignores the
// seed as well.
MeshPtr BuildProp(PropKind kind, const PropPalette& p, bool snowy, std::uint32_t seed, bool far) {
    FacetBuilder b;
    switch (kind) {
        case PropKind::Conifer:
            Conifer(b, p, snowy, seed, far);
            break;
        case PropKind::Broadleaf:
            Broadleaf(b, p, snowy, seed, far);
            break;
        case PropKind::Bush:
            b.Blob({0, 0.45f, 0}, {0.8f, 0.55f, 0.8f}, 0.2f, seed, Mix(p.leaves, {0, 0, 0, 1}, 0.12f),
                   snowy ? p.snow : p.leaves);
            b.Blob({0.5f, 0.35f, 0.2f}, {0.5f, 0.4f, 0.5f}, 0.2f, seed + 5, p.leaves,
                   snowy ? p.snow : p.leaves);
            break;
        case PropKind::Grass:
            Grass(b, p, seed);
            break;
        case PropKind::Rock:
            // The centre is lower than the vertical radius, so the rock's foot sinks below the
            // origin and looks bedded in the ground.
            b.Blob({0, 0.35f, 0}, {1, 0.65f, 0.85f}, 0.28f, seed, Mix(p.rock, {0, 0, 0, 1}, 0.15f),
                   snowy ? p.snow : Mix(p.rock, {1, 1, 1, 1}, 0.1f));
            break;
        case PropKind::Log:
            Log(b, p);
            break;
        case PropKind::Reeds:
            Reeds(b, p, seed);
            break;
    }
    return b.Finish();
}

// A single circle round the origin, whichever way the prop is turned; bushes, grass and reeds fall
// to the default and do not block.
float BlockingRadius(PropKind kind) {
    switch (kind) {
        case PropKind::Conifer:
        case PropKind::Broadleaf:
            return 0.45f;  // the trunk, with room for a shoulder
        case PropKind::Rock:
            return 0.9f;
        case PropKind::Log:
            // Half of the log's 3 m, so the circle reaches both ends.
            return 1.5f;  // its length: walked round
        default:
            return 0;
    }
}

std::vector<PropVolume> PropVolumes(PropKind kind) {
    switch (kind) {
        case PropKind::Conifer:  // the trunk; the needles in two lengths, the wide low tiers and the spire
            // The spire's capsule ends at 5.6 + 0.9 = 6.5 m, just above the top tier's tip at 6.4
            // m.
            return {{{0, 0, 0}, {0, 1.6f, 0}, 0.22f, false},
                    {{0, 1.9f, 0}, {0, 3.2f, 0}, 1.5f, true},
                    {{0, 3.2f, 0}, {0, 5.6f, 0}, 0.9f, true}};
        case PropKind::Broadleaf:
            return {{{0, 0, 0}, {0, 2.4f, 0}, 0.3f, false},
                    {{-0.3f, 3.5f, -0.2f}, {0.5f, 3.6f, 0.2f}, 2.1f, true}};
        case PropKind::Bush:
            return {{{0, 0.45f, 0}, {0.5f, 0.4f, 0.2f}, 0.85f, true}};
        case PropKind::Rock:  // lumps stand out to a third past its radii
            // Along x the capsule reaches 0.3 + 1.0 = 1.3 m, past the furthest a lump could go,
            // 1.28 m.
            return {{{-0.3f, 0.35f, 0}, {0.3f, 0.35f, 0}, 1.0f, false}};
        case PropKind::Log:
            return {{{-1.5f, 0.26f, 0}, {1.5f, 0.26f, 0}, 0.3f, false}};
        case PropKind::Reeds:
            return {{{0, 0.3f, 0}, {0, 1.5f, 0}, 0.45f, true}};
        case PropKind::Grass:
            return {};
    }
    return {};
}

}  // namespace fw::content
