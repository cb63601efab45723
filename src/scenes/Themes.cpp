/*
 * Holds the fixed layouts of the environments and turns each into navigation geometry and visible
 * shapes. Both are made from the same Obstacle list, so an entry changed in Designs changes the
 * mesh input, the scenery and the clearance test together. The table is built on first use and
 * only read after that.
 */
#include "scenes/Themes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/NavMeshSurface.h"
#include "scenes/Looks.h"

namespace fw::scenes {
namespace {

constexpr Color kBark{0.36f, 0.25f, 0.16f, 1};
constexpr Color kStone{0.5f, 0.5f, 0.52f, 1};
constexpr Color kWater{0.2f, 0.35f, 0.45f, 1};

// A tree is 6 high with its centre at y = 3, so its foot rests on the ground. Trees, rocks and
// pools share one numbering within a theme, which keeps `i` unique there.
Obstacle Tree(int i, float x, float z) {
    return {"Tree" + std::to_string(i), {x, 3, z}, {1.2f, 6, 1.2f}, kBark};
}
// `x` and `z` give the middle of the footprint: Rock(0, 0, 2, 5, 3, 4) covers x -2.5 to 2.5, z 0
// to 4 and y 0 to 3.
Obstacle Rock(int i, float x, float z, float w, float h, float d) {
    return {"Rock" + std::to_string(i), {x, h / 2, z}, {w, h, d}, kStone};
}
Obstacle Pool(int i, float x, float z, float w, float d) {
    return {"Pool" + std::to_string(i), {x, 0.3f, z}, {w, 0.6f, d}, kWater};
}

// Obstacles keep clear of the start line (z near -30) and of the ring 12 to 22 metres round the middle
// where the levels put their animals, so that every level's layout stands on open ground.
std::vector<ThemeDesign> Designs() {
    // The position in this list is the theme number, and Theme() indexes up to kThemeCount - 1, so
    // there must be at least that many entries.
    return {
        {"Forest",
         "ForestSky",
         40,
         {0.3f, 0.5f, 0.25f, 1},
         {Tree(0, -5, 7), Tree(1, 5, -3), Tree(2, 7, 9), Tree(3, -8, -4), Tree(4, -28, 26), Tree(5, 29, -20),
          Tree(6, 31, 30), Tree(7, -33, -10), Rock(8, 0, 33, 7, 1, 1.4f)}},
        {"Highlands",
         "HighlandsSky",
         40,
         {0.55f, 0.6f, 0.5f, 1},
         {Rock(0, 0, 2, 5, 3, 4), Rock(1, -31, -18, 6, 4, 6), Rock(2, 31, 22, 5, 4, 8),
          Rock(3, 26, -30, 4, 2, 4), Rock(4, -26, 32, 8, 3, 3), Rock(5, 6, 8, 2, 1.5f, 2)}},
        {"Marsh",
         "MarshSky",
         40,
         {0.35f, 0.4f, 0.28f, 1},
         {Pool(0, -4, 6, 7, 4), Pool(1, 6, -4, 4, 6), Pool(2, 30, 30, 10, 8), Pool(3, -31, -22, 8, 10),
          Tree(4, -33, 12), Tree(5, 33, -6), Tree(6, 2, 9)}},
    };
}

}  // namespace

const ThemeDesign& Theme(int theme) {
    // Built once and kept for the run, so references handed out by Theme() stay valid.
    static const std::vector<ThemeDesign> designs = Designs();
    // A number out of range gives the nearest theme: -1 gives 0 and 7 gives 2.
    return designs[static_cast<std::size_t>(std::clamp(theme, 0, kThemeCount - 1))];
}

NavMeshInput ThemeGeometry(int theme) {
    const ThemeDesign& t = Theme(theme);
    NavMeshInput input;
    input.AddGround({-t.halfSize, 0, -t.halfSize}, {t.halfSize, 0, t.halfSize});
    for (const Obstacle& o : t.obstacles) input.AddBox(o.centre, o.size);
    return input;
}

float ClearanceFromObstacles(int theme, Vec3 point) {
    float nearest = std::numeric_limits<float>::max();
    for (const Obstacle& o : Theme(theme).obstacles) {
        // The gap to the box's side along x, or 0 within its width. For Forest's Tree0 (x -5,
        // width 1.2), a point at x = -2 gives 3 - 0.6 = 2.4. Off a corner both gaps count, and the
        // square root below joins them.
        const float dx = std::max(std::fabs(point.x - o.centre.x) - o.size.x / 2, 0.0f);
        const float dz = std::max(std::fabs(point.z - o.centre.z) - o.size.z / 2, 0.0f);
        nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    // A theme without obstacles would give the largest float, so a minimum clearance test would
    // still pass.
    return nearest;
}

Object& MakeEnvironment(Engine& e, int theme) {
    const ThemeDesign& t = Theme(theme);
    Object& root = e.CreateObject(t.name);
    root.AddComponent<NavMeshSurface>().geometry = ThemeGeometry(theme);
    Object& ground = e.CreateObject("Ground", &root);
    AddShape(ground, ShapeRenderer::Kind::Plane, {2 * t.halfSize, 0, 2 * t.halfSize}, t.ground);
    for (const Obstacle& o : t.obstacles) {
        Object& piece = e.CreateObject(o.name, &root);
        piece.localPosition = o.centre;
        AddShape(piece, ShapeRenderer::Kind::Box, o.size, o.color);
    }
    // The root is returned switched off; the caller has to activate it for the theme it wants.
    root.SetActive(false);
    return root;
}

}  // namespace fw::scenes
