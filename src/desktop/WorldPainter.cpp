/*
 * Walks the object hierarchy and turns what is active into flat-coloured triangles and lines in
 * window pixels. Paint sets view_ and out_ first, and the Add methods rely on both, so they may
 * run only inside a Paint call. Shapes, skinned models and navigation ground are broken into
 * world-space triangles for AddTriangle, which culls, lights, clips and projects them and queues
 * the pieces in pending_ with a layer and a depth. Paint sorts that queue after the walk and
 * copies it out. Collider outlines take a shorter path: AddSegment clips and projects them
 * straight into the output's lines, unsorted.
 */
#include "desktop/WorldPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/RigPose.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"

namespace fw {
namespace {

// Points from the ground towards the light and has unit length, so its dot product with a unit
// normal is the cosine that Shaded expects.
const Vec3 kToSun = Vec3{-0.4f, 1.0f, -0.5f}.Normalized();
// Ambient and diffuse add up to 1, so a face square to the sun shows its own colour and one turned
// away keeps 45% of it.
constexpr float kAmbient = 0.45f;
constexpr float kDiffuse = 0.55f;
// Triangles are clipped to a frustum this much wider than the window, so that projected corners stay
// within a range every rasteriser handles, while edges near the window border still look straight.
constexpr float kGuardBand = 1.5f;
constexpr Color kWalkable{0.36f, 0.52f, 0.30f, 1};
constexpr Color kObstacle{0.55f, 0.52f, 0.48f, 1};
constexpr Color kSolidOutline{0.92f, 0.92f, 0.92f, 1};
constexpr Color kTriggerOutline{1.0f, 0.85f, 0.2f, 0.6f};
constexpr int kRoundSegments = 16;   // around spheres and capsules
constexpr float kMarkSpacing = 4;    // metres between ground grid lines
constexpr float kMarkDistance = 60;  // metres; farther lines would only blur the horizon
constexpr float kMarkWidth = 1.2f;   // pixels
constexpr float kMarkShade = 0.86f;  // a line's brightness against its ground
// Bounds the work for huge ground triangles: 256 lines at 4 m spacing cover 1024 m from the
// triangle's lower edge on that axis.
constexpr int kMaxMarks = 256;       // per axis and triangle
constexpr int kRoundRings = 8;       // pole to pole

// An object's local-to-world transform, taken once per shape rather than once per vertex.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    explicit Placement(const Object& o)
        : position(o.position()), rotation(o.rotation()), scale(o.lossyScale()) {}
    // Scale comes first, then rotation, then translation; in another order a non-uniform scale
    // would act along the wrong axes.
    Vec3 operator()(Vec3 local) const { return position + rotation * Scale(scale, local); }
};

// Negative cosines clamp to 0, so faces turned from the sun stay at the ambient level. A lambert
// of 0.5 gives 0.45 + 0.55 * 0.5 = 0.725 of the colour; alpha is left alone.
Color Shaded(Color c, float lambert) {
    float k = kAmbient + kDiffuse * std::clamp(lambert, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Keeps the part of `poly` where plane(p) >= 0 (Sutherland-Hodgman); `out` receives the result.
template <class Plane>
void ClipPolygon(const std::vector<Vec3>& poly, Plane plane, std::vector<Vec3>& out) {
    // `out` is cleared before `poly` is read, so the two must be different vectors.
    out.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = poly[i], q = poly[(i + 1) % n];
        float dp = plane(p), dq = plane(q);
        if (dp >= 0) out.push_back(p);
        // The edge crosses the plane, so dp and dq differ and the division is sound. With dp = 3
        // and dq = -1 the new corner lies 3/4 of the way from p to q.
        if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
}

// Clips a segment to plane(p) >= 0; false when nothing is left.
template <class Plane>
bool ClipSegment(Vec3& a, Vec3& b, Plane plane) {
    // Both distances are taken before either end moves. Since two negative ends have already
    // returned, at most one of the moves below happens. With da = -1 and db = 3, `a` moves a
    // quarter of the way to `b`.
    float da = plane(a), db = plane(b);
    if (da < 0 && db < 0) return false;
    if (da < 0) a = a + (b - a) * (da / (da - db));
    if (db < 0) b = b + (a - b) * (db / (db - da));
    return true;
}

// The planes that bound what is drawn, in view space: near, far and the guard-banded sides.
struct Frustum {
    float nearZ, farZ, kx, ky;
    // kx and ky are the sideways reach per unit of depth. A 1280 pixel window with a focal length
    // of 640 has kx = 1.5, so at depth 10 points up to 15 units off axis are kept, where the
    // window itself shows 10.
    explicit Frustum(const CameraView& v)
        : nearZ(v.nearClip),
          farZ(v.farClip),
          kx(kGuardBand * v.width * 0.5f / v.focal),
          ky(kGuardBand * v.height * 0.5f / v.focal) {}
    template <class Fn>
    bool ForEach(Fn fn) const {
        // Hands `fn` one plane at a time, each non-negative on the inside, and stops at the first
        // false. `fn` carries its clipped result from plane to plane, and callers project only
        // what survived them all.
        return fn([&](Vec3 p) { return p.z - nearZ; }) && fn([&](Vec3 p) { return farZ - p.z; }) &&
               fn([&](Vec3 p) { return kx * p.z - p.x; }) && fn([&](Vec3 p) { return kx * p.z + p.x; }) &&
               fn([&](Vec3 p) { return ky * p.z - p.y; }) && fn([&](Vec3 p) { return ky * p.z + p.y; });
    }
};

// Points on rings from the top pole to the bottom one, in a unit-diameter shape's local space. A
// capsule's upper half is lifted by `halfCore` and its lower half lowered, with the cylinder between.
std::vector<std::vector<Vec3>> RoundRings(float radius, float halfCore) {
    std::vector<std::vector<Vec3>> rings;
    auto ring = [&](int i, float lift) {
        float theta = kPi * static_cast<float>(i) / kRoundRings;
        std::vector<Vec3> r;
        for (int j = 0; j < kRoundSegments; ++j) {
            float phi = 2 * kPi * static_cast<float>(j) / kRoundSegments;
            r.push_back({radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta) + lift,
                         radius * std::sin(theta) * std::sin(phi)});
        }
        rings.push_back(std::move(r));
    };
    // The middle ring is made twice, once lifted and once lowered, which gives 10 rings in all.
    // The band between the two is the capsule's cylinder; for a sphere both rings coincide and
    // AddTriangle drops the zero-area triangles.
    for (int i = 0; i <= kRoundRings / 2; ++i) ring(i, halfCore);
    for (int i = kRoundRings / 2; i <= kRoundRings; ++i) ring(i, -halfCore);
    return rings;
}

}  // namespace

void WorldPainter::Paint(const Engine& engine, const CameraView& view, WorldFrame& out) {
    view_ = &view;
    out_ = &out;
    out.Clear();
    pending_.clear();
    for (auto& root : engine.roots()) Visit(*root);
    auto farFirst = [](const Pending& x, const Pending& y) {
        // Layer outranks depth: a ground triangle 5 units away is still drawn before a solid 50
        // units away.
        if (x.layer != y.layer) return x.layer < y.layer;
        return x.tri.depth > y.tri.depth;
    };
    // Pieces of one clipped triangle, and both halves of a mark, share a depth. A stable sort
    // keeps such ties in the order they were queued, so overlaps don't swap between frames.
    std::stable_sort(pending_.begin(), pending_.end(), farFirst);
    out.triangles.reserve(pending_.size());
    for (auto& p : pending_) out.triangles.push_back(p.tri);
}

void WorldPainter::Visit(const Object& object) {
    // Returning here skips the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // Counts only renderers that were enabled and, for skinned ones, had a mesh. An object whose
    // sole shape is disabled therefore falls back to its collider outlines.
    bool drawn = false;
    for (ShapeRenderer* s : object.GetComponents<ShapeRenderer>()) {
        if (!s->isActiveAndEnabled()) continue;
        AddShape(*s);
        drawn = true;
    }
    for (SkinnedMeshRenderer* s : object.GetComponents<SkinnedMeshRenderer>()) {
        if (!s->isActiveAndEnabled() || !s->mesh) continue;
        AddSkinned(*s);
        drawn = true;
    }
    if (!drawn)
        for (Collider* c : object.GetComponents<Collider>())
            if (c->isActiveAndEnabled()) AddOutline(*c);
    // A surface's triangles stand in for an environment that draws nothing of its own.
    if (auto* surface = object.GetComponent<NavMeshSurface>();
        surface && surface->isActiveAndEnabled() && !object.GetComponentInChildren<ShapeRenderer>())
        AddNavGeometry(surface->sharedGeometry ? *surface->sharedGeometry : surface->geometry);
    for (auto& child : object.children()) Visit(*child);
}

void WorldPainter::AddShape(const ShapeRenderer& shape) {
    Placement place(shape.object());
    const Vec3 c = shape.center;
    // The shape's middle in world space. AddTriangle turns normals away from it, so the solids
    // below needn't list their corners in a consistent winding.
    const Vec3 centre = place(c);
    const Color color = shape.color;
    switch (shape.kind) {
        case ShapeRenderer::Kind::Box: {
            Vec3 h = shape.size * 0.5f;
            std::array<Vec3, 8> p;
            // Bits 0, 1 and 2 of the corner index choose the positive side on x, y and z: corner 5
            // (binary 101) is at +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                p[static_cast<std::size_t>(i)] =
                    place(c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            // Each row goes round the rim of one face, so splitting it along the diagonal from its
            // first to its third corner yields two triangles that don't overlap.
            static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
            for (auto& f : kFaces) {
                AddTriangle(p[f[0]], p[f[1]], p[f[2]], centre, color, Layer::Solid, false);
                AddTriangle(p[f[0]], p[f[2]], p[f[3]], centre, color, Layer::Solid, false);
            }
            break;
        }
        case ShapeRenderer::Kind::Sphere:
        case ShapeRenderer::Kind::Capsule: {
            // Only size.x sets the radius, and for a capsule size.y is the full height. Size (1,
            // 2, 1) gives r = 0.5 and core = 0.5; a capsule no taller than it is wide gets core 0
            // and becomes a sphere.
            float r = shape.size.x * 0.5f;
            float core =
                shape.kind == ShapeRenderer::Kind::Capsule ? std::max(shape.size.y * 0.5f - r, 0.0f) : 0;
            auto rings = RoundRings(r, core);
            for (std::size_t i = 0; i + 1 < rings.size(); ++i)
                for (std::size_t j = 0; j < kRoundSegments; ++j) {
                    // The last segment wraps round to the first and closes the ring.
                    std::size_t k = (j + 1) % kRoundSegments;
                    Vec3 a = place(c + rings[i][j]), b = place(c + rings[i][k]);
                    Vec3 d = place(c + rings[i + 1][j]), e = place(c + rings[i + 1][k]);
                    AddTriangle(a, b, e, centre, color, Layer::Solid, false);
                    AddTriangle(a, e, d, centre, color, Layer::Solid, false);
                }
            break;
        }
        // The cell count comes from the longer side in local units, before the object's scale: 10
        // by 6 gives ceil(2.5) = 3 cells each way. With the cap of 24, a plane makes at most 1152
        // triangles.
        case ShapeRenderer::Kind::Plane: {
            // Cells of a few metres, so the ground sorts and clips in pieces rather than as one quad.
            int n = std::clamp(static_cast<int>(std::ceil(std::max(shape.size.x, shape.size.z) / 4)), 1, 24);
            Vec3 h = shape.size * 0.5f;
            auto at = [&](int i, int j) {
                return place(c + Vec3{-h.x + shape.size.x * static_cast<float>(i) / static_cast<float>(n), 0,
                                      -h.z + shape.size.z * static_cast<float>(j) / static_cast<float>(n)});
            };
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), centre, color, Layer::Ground, true);
                    AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), centre, color, Layer::Ground, true);
                }
            break;
        }
    }
}

void WorldPainter::AddSkinned(const SkinnedMeshRenderer& skin) {
    Placement place(skin.object());
    const MeshData& mesh = *skin.mesh;
    // Without a palette the mesh is drawn at its stored vertex positions. The object's own
    // placement is applied after skinning in either case.
    auto posed = [&](std::uint32_t i) {
        const MeshVertex& v = mesh.vertices[i];
        return place(skin.palette.empty() ? v.position : SkinnedPosition(v, skin.palette));
    };
    // Written as t + 2 < size so that an empty index list can't wrap below zero and a trailing
    // incomplete triple is ignored.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (std::max({ia, ib, ic}) >= mesh.vertices.size()) continue;
        // A model may be concave, so one shared centre could not tell outside from inside. Each
        // triangle instead gets its own reference point just behind its face, which makes culling
        // follow the mesh's winding.
        const Vec3 a = posed(ia), b = posed(ib), c = posed(ic);
        // Counter-clockwise from outside: the point behind the face is inside.
        const Vec3 inside = (a + b + c) / 3 - Cross(b - a, c - a).Normalized() * 0.05f;
        // The whole triangle takes its first vertex's colour times the tint. Alpha is fixed at 1,
        // so a translucent tint has no effect here.
        const Color v = mesh.vertices[ia].color;
        const Color color{v.r * skin.tint.r, v.g * skin.tint.g, v.b * skin.tint.b, 1};
        AddTriangle(a, b, c, inside, color, Layer::Solid, false);
    }
}

// The vertices are used as world positions; no object transform is applied to them.
void WorldPainter::AddNavGeometry(const NavMeshInput& g) {
    const std::size_t count = g.triangles.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        int ia = g.triangles[t * 3], ib = g.triangles[t * 3 + 1], ic = g.triangles[t * 3 + 2];
        auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < g.vertices.size(); };
        if (!valid(ia) || !valid(ib) || !valid(ic)) continue;
        // Triangles beyond the end of `walkable` count as obstacles. Obstacles go to the solid
        // layer and sort with the shapes, while walkable ones lie beneath and receive grid marks.
        bool walk = t < g.walkable.size() && g.walkable[t];
        Vec3 a = g.vertices[static_cast<std::size_t>(ia)], b = g.vertices[static_cast<std::size_t>(ib)],
             c = g.vertices[static_cast<std::size_t>(ic)];
        // Passing `a` as the centre only fills the parameter, which two-sided triangles don't use.
        AddTriangle(a, b, c, a, walk ? kWalkable : kObstacle, walk ? Layer::Ground : Layer::Solid, true);
    }
}

void WorldPainter::AddOutline(const Collider& collider) {
    const WorldShape s = collider.worldShape();
    const Color color = collider.isTrigger ? kTriggerOutline : kSolidOutline;
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            std::array<Vec3, 8> p;
            for (int i = 0; i < 8; ++i) {
                Vec3 h = s.halfExtents;
                p[static_cast<std::size_t>(i)] =
                    s.p0 +
                    s.rotation * Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            }
            // Box edges join corners whose indices differ in one bit. Starting only from the
            // corner with that bit clear draws each of the 12 edges once; corner 0, for instance,
            // connects to 1, 2 and 4.
            for (int i = 0; i < 8; ++i)
                for (int bit : {1, 2, 4})
                    if (!(i & bit))
                        AddSegment(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i | bit)],
                                   color);
            break;
        }
        case WorldShape::Kind::Sphere:
        case WorldShape::Kind::Capsule: {
            Vec3 axis = (s.p1 - s.p0).Normalized();
            // Coinciding end points give no direction, so up stands in for it.
            if (axis.SqrLength() == 0) axis = {0, 1, 0};
            // The helper vector switches from y to x when the axis is nearly vertical, because a
            // cross product of almost parallel vectors would be close to zero. u, v and the axis
            // end up as perpendicular unit vectors.
            Vec3 u = Cross(axis, std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).Normalized();
            Vec3 v = Cross(axis, u);
            AddCircle(s.p0, u, v, s.radius, 0, 2 * kPi, color);
            // A capsule without a core is drawn as a sphere: three circles at right angles to each
            // other.
            if (s.kind == WorldShape::Kind::Sphere || s.p0 == s.p1) {
                AddCircle(s.p0, axis, u, s.radius, 0, 2 * kPi, color);
                AddCircle(s.p0, axis, v, s.radius, 0, 2 * kPi, color);
                break;
            }
            AddCircle(s.p1, u, v, s.radius, 0, 2 * kPi, color);
            for (Vec3 side : {u, v, -u, -v})
                AddSegment(s.p0 + side * s.radius, s.p1 + side * s.radius, color);
            // Caps: half circles bulging away from the core.
            AddCircle(s.p1, u, axis, s.radius, 0, kPi, color);
            // The sine is non-negative from 0 to pi, so the half circle stays on the side its
            // second vector points to. That is why the caps at p0 take the negated axis.
            AddCircle(s.p1, v, axis, s.radius, 0, kPi, color);
            AddCircle(s.p0, u, -axis, s.radius, 0, kPi, color);
            AddCircle(s.p0, v, -axis, s.radius, 0, kPi, color);
            break;
        }
    }
}

void WorldPainter::AddCircle(Vec3 centre, Vec3 u, Vec3 v, float radius, float fromRad, float toRad,
                             Color color) {
    // Arcs keep the density of a full circle: 16 segments for a whole turn, 8 for half, and never
    // fewer than 2. u and v must be perpendicular unit vectors, or the arc comes out skewed.
    const int steps =
        std::max(2, static_cast<int>(std::ceil(kRoundSegments * (toRad - fromRad) / (2 * kPi))));
    auto at = [&](int i) {
        float t = fromRad + (toRad - fromRad) * static_cast<float>(i) / static_cast<float>(steps);
        return centre + u * (radius * std::cos(t)) + v * (radius * std::sin(t));
    };
    for (int i = 0; i < steps; ++i) AddSegment(at(i), at(i + 1), color);
}

void WorldPainter::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Color color, Layer layer, bool twoSided) {
    Vec3 n = Cross(b - a, c - a);
    float len = n.Length();
    // Triangles with practically no area have no usable normal, and dividing by their length would
    // spoil the lighting.
    if (len < 1e-9f) return;
    n = n / len;
    Vec3 mid = (a + b + c) / 3;
    float lambert;
    if (twoSided) {
        // The sign of the normal depends on the winding, which is arbitrary here, so both sides
        // are lit alike.
        lambert = std::fabs(Dot(n, kToSun));
    } else {
        // The flip has to come before the culling test and the lighting, as both need the outward
        // normal.
        if (Dot(n, mid - centre) < 0) n = -n;
        if (Dot(n, mid - view_->eye) >= 0) return;  // faces away from the eye
        lambert = Dot(n, kToSun);
    }
    polygon_ = {view_->ToView(a), view_->ToView(b), view_->ToView(c)};
    Frustum frustum(*view_);
    // Each pass clips polygon_ into scratch_ and swaps them, so the next plane works on the result
    // so far. As members, both buffers keep their capacity between triangles. A plane adds at most
    // one corner, so up to 9 can remain.
    bool kept = frustum.ForEach([&](auto plane) {
        ClipPolygon(polygon_, plane, scratch_);
        polygon_.swap(scratch_);
        return polygon_.size() >= 3;
    });
    if (!kept) return;
    // Averaged over the clipped polygon, so parts outside the view don't distort the sorting
    // depth.
    float depth = 0;
    for (Vec3 p : polygon_) depth += p.z;
    depth /= static_cast<float>(polygon_.size());
    Color shaded = Shaded(color, lambert);
    Vec2 first = view_->Project(polygon_[0]);
    // Clipping a triangle leaves a convex polygon, so a fan from its first corner covers it
    // exactly: 5 corners make 3 triangles.
    for (std::size_t i = 1; i + 1 < polygon_.size(); ++i)
        pending_.push_back(
            {{first, view_->Project(polygon_[i]), view_->Project(polygon_[i + 1]), shaded, depth}, layer});
    // Steep ground, tilted beyond about 72 degrees, gets no grid. The marks start from the
    // unclipped corners, since AddMark does its own clipping.
    if (layer == Layer::Ground && std::fabs(n.y) > 0.3f) AddGroundMarks(a, b, c, shaded);
}

void WorldPainter::AddGroundMarks(Vec3 a, Vec3 b, Vec3 c, Color ground) {
    const Color line{ground.r * kMarkShade, ground.g * kMarkShade, ground.b * kMarkShade, ground.a};
    const std::array<Vec3, 3> v{a, b, c};
    // Axis 0 draws lines of constant x, axis 1 lines of constant z. Positions are multiples of the
    // spacing in world space, so lines meet across neighbouring triangles.
    for (int axis = 0; axis < 2; ++axis) {
        auto coord = [axis](Vec3 p) { return axis == 0 ? p.x : p.z; };
        float lo = std::min({coord(a), coord(b), coord(c)}), hi = std::max({coord(a), coord(b), coord(c)});
        // The first grid line at or above the low end: lo = -5 gives ceil(-1.25) * 4 = -4.
        float g = std::ceil(lo / kMarkSpacing) * kMarkSpacing;
        for (int count = 0; g <= hi && count < kMaxMarks; g += kMarkSpacing, ++count) {
            Vec3 ends[2];
            int found = 0;
            for (std::size_t e = 0; e < 3 && found < 2; ++e) {
                Vec3 p = v[e], q = v[(e + 1) % 3];
                float dp = coord(p) - g, dq = coord(q) - g;
                // Zero counts as the positive side, so a line through a corner crosses either no
                // edge or two. If it only touches the highest corner, both ends coincide and
                // AddMark discards the mark.
                if ((dp < 0) == (dq < 0) || dp == dq) continue;  // this edge does not cross the line
                ends[found++] = p + (q - p) * (dp / (dp - dq));
            }
            if (found == 2) AddMark(ends[0], ends[1], line);
        }
    }
}

void WorldPainter::AddMark(Vec3 a, Vec3 b, Color color) {
    Vec3 va = view_->ToView(a), vb = view_->ToView(b);
    // A copy of the view with a shorter far plane, so that marks end at 60 m or at the camera's
    // own far clip, whichever is nearer.
    CameraView near = *view_;
    near.farClip = std::min(view_->farClip, kMarkDistance);
    Frustum frustum(near);
    if (!frustum.ForEach([&](auto plane) { return ClipSegment(va, vb, plane); })) return;
    Vec2 pa = view_->Project(va), pb = view_->Project(vb);
    float dx = pb.x - pa.x, dy = pb.y - pa.y, len = std::sqrt(dx * dx + dy * dy);
    // Drops marks too short to see and keeps the division by `len` below away from zero.
    if (len < 0.5f) return;
    // Half the width, at right angles to the line on screen: a horizontal line gets an offset of
    // 0.6 pixels up and down. Since it is applied after projection, marks are equally thick at
    // every distance.
    Vec2 side{-dy / len * kMarkWidth * 0.5f, dx / len * kMarkWidth * 0.5f};
    Vec2 a0{pa.x + side.x, pa.y + side.y}, a1{pa.x - side.x, pa.y - side.y};
    Vec2 b0{pb.x + side.x, pb.y + side.y}, b1{pb.x - side.x, pb.y - side.y};
    float depth = (va.z + vb.z) * 0.5f;
    pending_.push_back({{a0, b0, b1, color, depth}, Layer::Marks});
    pending_.push_back({{a0, b1, a1, color, depth}, Layer::Marks});
}

// Lines carry no depth or layer and bypass pending_, so they stay in the order the walk produced
// them.
void WorldPainter::AddSegment(Vec3 a, Vec3 b, Color color) {
    Vec3 va = view_->ToView(a), vb = view_->ToView(b);
    Frustum frustum(*view_);
    if (!frustum.ForEach([&](auto plane) { return ClipSegment(va, vb, plane); })) return;
    out_->lines.push_back({view_->Project(va), view_->Project(vb), color});
}

}  // namespace fw
