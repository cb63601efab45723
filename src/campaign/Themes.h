// The three theme environments of the gameplay scene (levels 0-9, 10-19, 20-29): each theme's landscape
// (terrain, ground meshes, water), its plants' and props' meshes and palette, and the mix its levels
// scatter. Everything here is built once per run and shared by every scene load; the levels'
// own layouts and navigation meshes are in LevelLayout.h.
#pragma once

#include <string>
#include <vector>

#include "campaign/LevelTable.h"
#include "content/Landscape.h"
#include "content/Props.h"
#include "content/Scatter.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/SkyMaterial.h"
#include "engine/world/Terrain.h"

namespace fw::campaign {

struct ThemeDesign {
    std::string name;  // the environment object's name
    SkyMaterial sky;   // the level controller's mySkyBox entry for the theme, which sets the scene's sky
    content::LandscapeStyle land;
    content::PropPalette props;
    std::vector<content::ScatterRule> scatter;  // the vegetation mix of its levels
    Color water{0.2f, 0.35f, 0.45f, 0.7f};
};

// `theme` 0 to kThemeCount - 1.
const ThemeDesign& Theme(int theme);
const Terrain& ThemeTerrain(int theme);
std::shared_ptr<const Terrain> SharedThemeTerrain(int theme);
// Ground the levels stand on where it is dry (no water: always).
bool DryAt(int theme, float x, float z, float margin = 0.1f);
// The drawn ground in tiles, which together cover the terrain once.
const std::vector<MeshPtr>& ThemeGround(int theme, bool snow);
// The flat sheet of the theme's water; null where it has none.
MeshPtr ThemeWater(int theme);
// The prop's mesh in the theme's palette; `far` the cheap version for distance.
MeshPtr ThemeProp(int theme, content::PropKind kind, bool snowy, bool far);

// The environment's inactive root: the TerrainSurface its animals stand on, and its water.
Object& MakeEnvironment(Engine& e, int theme);

}  // namespace fw::campaign
