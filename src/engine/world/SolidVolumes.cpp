/*
 * Tells how far a sphere can move, and whether it touches anything, among a level's capsules.
 * Build sorts the volumes into square ground cells once; Near picks candidates by cell, and
 * Touches and Sweep settle each one with the exact Overlap test. The cells ignore height, so only
 * that last test looks at y. Build and Near have to place a volume with the same CellX and CellZ,
 * or lookups would miss it.
 */
#include "engine/world/SolidVolumes.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace fw {

WorldShape SolidVolume::Shape() const {
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.radius = radius;
    return s;
}

float SweepSphere(const WorldShape& shape, Vec3 from, Vec3 direction, float length, float radius) {
    WorldShape probe;
    probe.radius = radius;
    auto touches = [&](float t) {
        probe.p0 = probe.p1 = from + direction * t;
        return Overlap(probe, shape);
    };
    // A step of one radius makes neighbouring probes overlap, so a thin shape across the path is
    // not jumped over; the 0.05 floor keeps a zero radius from looping forever.
    const float step = std::max(0.05f, radius);
    float clear = 0;
    // Touching where it starts (the aim point beside a body): what counts is where the sphere comes
    // clear of it and whether it touches again after that.
    if (touches(0)) {
        float t = 0;
        while (t < length && touches(t)) t = std::min(t + 0.05f, length);
        if (touches(t)) return 0;
        clear = t;
        if (t >= length) return length;
    }
    // The last step is cut to end exactly at `length`, so the end point is tested too and the loop
    // can leave from inside.
    for (float t = std::min(clear + step, length);; t = std::min(t + step, length)) {
        if (touches(t)) {
            float hit = t;
            // `clear` was tested free and `hit` touching, so halving keeps the contact between
            // them: a 0.3 m gap falls under 0.01 after five halvings. Returning `clear` stops the
            // sphere just short of contact.
            while (hit - clear > 0.01f) {
                const float mid = 0.5f * (clear + hit);
                (touches(mid) ? hit : clear) = mid;
            }
            return clear;
        }
        clear = t;
        if (t >= length) return length;
    }
}

namespace {

// Points beyond the grid fall into its edge cells: with minX -10, x -1 gives 9 / 4, column 2, and
// x -30 gives column 0. There must be at least one column.
int CellX(const SolidVolumes::Grid& g, float x) {
    return std::clamp(static_cast<int>(std::floor((x - g.minX) / SolidVolumes::kCell)), 0, g.columns - 1);
}
int CellZ(const SolidVolumes::Grid& g, float z) {
    return std::clamp(static_cast<int>(std::floor((z - g.minZ) / SolidVolumes::kCell)), 0, g.rows - 1);
}

}  // namespace

std::shared_ptr<const SolidVolumes::Grid> SolidVolumes::Build(std::vector<SolidVolume> volumes) {
    auto g = std::make_shared<Grid>();
    g->volumes = std::move(volumes);
    // Without volumes the bounds would stay infinite; the grid is left with no cells, which Near
    // checks for.
    if (g->volumes.empty()) return g;
    float maxX = -INFINITY, maxZ = -INFINITY;
    g->minX = g->minZ = INFINITY;
    for (const SolidVolume& v : g->volumes) {
        g->minX = std::min({g->minX, v.a.x - v.radius, v.b.x - v.radius});
        g->minZ = std::min({g->minZ, v.a.z - v.radius, v.b.z - v.radius});
        maxX = std::max({maxX, v.a.x + v.radius, v.b.x + v.radius});
        maxZ = std::max({maxZ, v.a.z + v.radius, v.b.z + v.radius});
    }
    // The extra column holds the far edge: an extent of 8 m gives 3 columns, and 8 / 4 falls in
    // column 2.
    g->columns = static_cast<int>((maxX - g->minX) / kCell) + 1;
    g->rows = static_cast<int>((maxZ - g->minZ) / kCell) + 1;
    // Stored row by row, cell (x, z) at z * columns + x. Cells hold indices into `volumes`, so
    // that order must stay as it is.
    g->cells.assign(static_cast<std::size_t>(g->columns * g->rows), {});
    for (std::uint32_t i = 0; i < g->volumes.size(); ++i) {
        const SolidVolume& v = g->volumes[i];
        const int x0 = CellX(*g, std::min(v.a.x, v.b.x) - v.radius);
        const int x1 = CellX(*g, std::max(v.a.x, v.b.x) + v.radius);
        const int z0 = CellZ(*g, std::min(v.a.z, v.b.z) - v.radius);
        const int z1 = CellZ(*g, std::max(v.a.z, v.b.z) + v.radius);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                g->cells[static_cast<std::size_t>(z * g->columns + x)].push_back(i);
    }
    return g;
}

void SolidVolumes::Near(Vec3 min, Vec3 max, const std::function<void(const SolidVolume&)>& visit) const {
    if (!grid || grid->cells.empty()) return;
    const Grid& g = *grid;
    const int x0 = CellX(g, min.x), x1 = CellX(g, max.x), z0 = CellZ(g, min.z), z1 = CellZ(g, max.z);
    // A volume spanning several cells is met once: only in the first cell of the box it lies in.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (std::uint32_t i : g.cells[static_cast<std::size_t>(z * g.columns + x)]) {
                const SolidVolume& v = g.volumes[i];
                // Cut to the box's first cell: a volume in columns 2 to 4, met by a box over 3 to
                // 6, is visited at column 3 alone.
                const int vx = std::max(x0, CellX(g, std::min(v.a.x, v.b.x) - v.radius));
                const int vz = std::max(z0, CellZ(g, std::min(v.a.z, v.b.z) - v.radius));
                if (vx == x && vz == z) visit(v);
            }
}

bool SolidVolumes::Touches(Vec3 centre, float radius, bool seeThrough) const {
    WorldShape probe;
    probe.p0 = probe.p1 = centre;
    probe.radius = radius;
    const Vec3 r{radius, radius, radius};
    bool touched = false;
    Near(centre - r, centre + r, [&](const SolidVolume& v) {
        // The flag picks one kind, so true leaves the solid volumes out. Near cannot be stopped
        // early; after a first touch the rest are merely skipped.
        if (!touched && v.seeThrough == seeThrough) touched = Overlap(probe, v.Shape());
    });
    return touched;
}

float SolidVolumes::Sweep(const Engine& engine, Vec3 from, Vec3 direction, float length, float radius) {
    const Vec3 to = from + direction * length;
    const Vec3 r{radius, radius, radius};
    const Vec3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
    const Vec3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
    float reach = length;
    for (const SolidVolumes* set : engine.registries.Of<SolidVolumes>())
        set->Near(lo - r, hi + r, [&](const SolidVolume& v) {
            // Each contact shortens `reach`, so later volumes are swept only that far.
            if (!v.seeThrough)
                reach = std::min(reach, SweepSphere(v.Shape(), from, direction, reach, radius));
        });
    return reach;
}

}  // namespace fw
