// The three theme environments of the gameplay scene (levels 0-9, 10-19, 20-29): a square of walkable
// ground and a few obstacles each, whose triangles build the environment's navigation mesh (once per
// environment for the run: NavMesh::Cached), and the theme's sky.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/navigation/NavMesh.h"

namespace fw::scenes {

inline constexpr int kThemeCount = 3;

struct Obstacle {
    std::string name;
    Vec3 centre;  // metres; the ground is at y = 0
    Vec3 size;    // full edge lengths
    Color color;
};

struct ThemeDesign {
    std::string name;  // the environment object's name
    std::string sky;   // sky material
    float halfSize;    // the ground spans -halfSize..halfSize in x and z, metres
    Color ground;
    std::vector<Obstacle> obstacles;
};

// `theme` 0 to kThemeCount - 1.
const ThemeDesign& Theme(int theme);
NavMeshInput ThemeGeometry(int theme);
// Horizontal distance from `point` to the nearest obstacle of `theme` (0 inside one).
float ClearanceFromObstacles(int theme, Vec3 point);

// The environment's inactive root: a NavMeshSurface over ThemeGeometry, the ground and the obstacles.
Object& MakeEnvironment(Engine& e, int theme);

}  // namespace fw::scenes
