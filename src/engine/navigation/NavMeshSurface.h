// The walkable surface of an environment. When first enabled it takes the mesh of its geometry from
// the process-wide cache (building it the first time), and while enabled it is the mesh that agents
// and the game's queries use. The latest surface enabled wins.
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/navigation/NavMesh.h"

namespace fw {

class NavMeshSurface : public Component {
public:
    NavMeshInput geometry;
    // Geometry made only when the surface is first enabled and let go once it has the mesh (a level's
    // terrain and obstacles, dressed on every load but walked on only when played); used in place of
    // `geometry` when set.
    std::function<std::shared_ptr<const NavMeshInput>()> makeGeometry;
    NavMeshSettings settings;

    // The mesh in use, or null when no surface is enabled (or its build failed).
    static NavMesh* Current();

    NavMesh* mesh() const { return mesh_.get(); }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Handle<NavMeshSurface> current;
    std::shared_ptr<NavMesh> mesh_;
};

}  // namespace fw
