// What a camera must keep out of in a scene that has no colliders for it: a level's props as capsules
// (trunks, rocks, logs; a sphere is a capsule with equal ends) held in a grid over the ground. Volumes
// marked `seeThrough` (canopies, bushes, reeds) are not kept out of but faded when they stand in the
// view; each may name the instanced copy that draws it, so a fade reaches that one copy. The grid is
// built once (Build), shared by every load of a level, and only read afterwards. Enabled sets on active
// objects are in engine().registries.Of<SolidVolumes>(), so only the level in play answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/physics/Shape.h"

namespace fw {

class InstancedMesh;

struct SolidVolume {
    Vec3 a, b;  // the capsule's core segment, world space
    float radius = 0;
    bool seeThrough = false;
    std::int32_t mesh = -1;      // into SolidVolumes::meshes; -1: drawn by nothing that fades
    std::uint32_t instance = 0;  // the copy of that mesh

    WorldShape Shape() const;
};

class SolidVolumes : public Listed<SolidVolumes> {
public:
    static constexpr float kCell = 4;  // metres

    struct Grid {
        std::vector<SolidVolume> volumes;
        std::vector<std::vector<std::uint32_t>> cells;
        float minX = 0, minZ = 0;
        int columns = 0, rows = 0;
    };
    static std::shared_ptr<const Grid> Build(std::vector<SolidVolume> volumes);

    std::shared_ptr<const Grid> grid;
    std::vector<Handle<InstancedMesh>> meshes;  // what SolidVolume::mesh counts in

    void Set(std::vector<SolidVolume> volumes) { grid = Build(std::move(volumes)); }

    // Calls `visit` once for each volume whose bounds may touch the box from `min` to `max`.
    void Near(Vec3 min, Vec3 max, const std::function<void(const SolidVolume&)>& visit) const;
    // Whether a sphere touches a volume (see-through ones only when `seeThrough`).
    bool Touches(Vec3 centre, float radius, bool seeThrough = false) const;

    // Over every enabled set of the engine: how far a sphere of `radius` moves from `from` along the unit
    // `direction` before it touches a solid volume, up to `length`.
    static float Sweep(const Engine& engine, Vec3 from, Vec3 direction, float length, float radius);
};

// How far a sphere of `radius` moves from `from` along the unit `direction`, up to `length`, before it
// touches `shape`: stepped, then halved down to a centimetre. A sphere touching it at the start moves on
// until it comes clear and then until it touches again; 0 when it never comes clear.
float SweepSphere(const WorldShape& shape, Vec3 from, Vec3 direction, float length, float radius);

}  // namespace fw
