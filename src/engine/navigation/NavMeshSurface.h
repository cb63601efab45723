// The walkable surface of an environment. When first enabled it takes the mesh of its geometry from
// the process-wide cache (building it the first time), and while enabled it is the mesh that agents
// and the game's queries use. The latest surface enabled wins.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/navigation/NavMesh.h"

namespace fw {

class NavMeshSurface : public Component {
public:
    NavMeshInput geometry;
    // Where the mesh comes from when set, in place of building `geometry`: called when the surface is
    // first enabled (a level's mesh, kept by the level for the run, so that a load neither makes its
    // input nor hashes it). Null with `error` set when there is none.
    std::function<std::shared_ptr<NavMesh>(std::string* error)> findMesh;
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
