// The ground of an environment for whoever stands on it: wolves, animals, carcasses and their feet. While
// enabled it is the terrain that TerrainSurface::Current() answers with (the latest enabled wins), so
// game code asks
//
//   if (const fw::Terrain* ground = fw::TerrainSurface::Current()) y = ground->HeightAt(x, z);
//
// Water stands at `waterLevel` where the ground is lower (no water when it is -infinity).
#pragma once

#include <limits>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/world/Terrain.h"

namespace fw {

class TerrainSurface : public Component {
public:
    std::shared_ptr<const Terrain> terrain;
    float waterLevel = -std::numeric_limits<float>::infinity();

    // The terrain in use, or null when no surface is enabled or the latest has no terrain.
    static const Terrain* Current();
    static const TerrainSurface* CurrentSurface();

    // Ground height under (x, z) on the current terrain, or `fallback` when there is none.
    static float GroundHeight(float x, float z, float fallback);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Handle<TerrainSurface> current;
};

}  // namespace fw
