/*
 * Fetches a surface's mesh once, keeps it across disabling, and tracks which enabled surface is
 * current.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

NavMesh* NavMeshSurface::Current() {
    NavMeshSurface* s = current.Get();
    return s ? s->mesh() : nullptr;
}

void NavMeshSurface::OnEnabled() {
    if (!mesh_) {
        std::string error;
        mesh_ = findMesh ? findMesh(&error) : NavMesh::Cached(geometry, settings, &error);
        // On failure current is left alone, and the next enable tries again.
        if (!mesh_) {
            Log::Error(object().name + ": " + error);
            return;
        }
    }
    current = HandleTo<NavMeshSurface>();
}

void NavMeshSurface::OnDisabled() {
    if (current.Get() != this) return;
    current.Reset();
    // Falls back to another enabled surface with a mesh; among several, the last one visited wins.
    for (auto& root : engine().roots())
        for (auto* other : root->GetComponentsInChildren<NavMeshSurface>())
            if (other != this && other->isActiveAndEnabled() && other->mesh())
                current = other->HandleTo<NavMeshSurface>();
}

}  // namespace fw
