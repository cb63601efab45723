/*
 * Keeps one static handle to the surface in use: enabling a surface takes it over, disabling the
 * holder passes it on, and the static queries read through it.
 */
#include "engine/world/TerrainSurface.h"

#include "engine/Engine.h"

namespace fw {

const TerrainSurface* TerrainSurface::CurrentSurface() {
    const TerrainSurface* s = current.Get();
    return s && s->terrain ? s : nullptr;
}

const Terrain* TerrainSurface::Current() {
    const TerrainSurface* s = CurrentSurface();
    return s ? s->terrain.get() : nullptr;
}

float TerrainSurface::GroundHeight(float x, float z, float fallback) {
    const Terrain* t = Current();
    return t ? t->HeightAt(x, z) : fallback;
}

void TerrainSurface::OnEnabled() {
    current = HandleTo<TerrainSurface>();  // its terrain may be set after it was added
}

void TerrainSurface::OnDisabled() {
    if (current.Get() != this) return;
    current.Reset();
    // Runs through every root without stopping, so the last enabled surface found takes over; with
    // none found, the handle stays empty.
    for (auto& root : engine().roots())
        for (auto* other : root->GetComponentsInChildren<TerrainSurface>())
            if (other != this && other->isActiveAndEnabled()) current = other->HandleTo<TerrainSurface>();
}

}  // namespace fw
