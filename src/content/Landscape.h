// A theme's ground made by code: gentle seeded hills where the hunt happens, a ring of ridges rising
// beyond it so that no edge of the world shows, a winding path, and (in wet themes) pools below a flat
// water level. The heights live in a Terrain; the drawn ground is built from its very triangles.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/MeshData.h"
#include "engine/world/Terrain.h"

namespace fw::content {

struct GroundPalette {
    Color low;    // grass in the hollows
    Color high;   // grass on the crests
    Color slope;  // steep ground: bare earth or heath
    Color rock;   // the ridges
    Color path;
    Color shore;                          // mud at the water's edge
    Color patch{0.45f, 0.44f, 0.22f, 1};  // drier patches scattered over the grass
    Color snow{0.76f, 0.79f, 0.84f, 1};   // lit, it reads white without burning out
};

struct LandscapeStyle {
    std::uint32_t seed = 1;
    float halfExtent = 120;  // the grid spans -halfExtent..halfExtent in x and z
    float spacing = 2;       // metres between samples
    float hillHeight = 1.5f;
    float hillScale = 40;    // metres across one hill
    float openRadius = 52;   // the ground stays gentle out to here (a rounded square)...
    float ridgeWidth = 40;   // ...then rises over this many metres
    float ridgeHeight = 18;  // to about this high
    // Water: where `poolDepth` > 0, pools of about `poolScale` metres dip below `waterLevel`, and the
    // dry ground stands `shoreHeight` over it.
    float waterLevel = -std::numeric_limits<float>::infinity();
    float poolDepth = 0;
    float poolScale = 14;
    float shoreHeight = 0.4f;
    // The path winds north-south through the middle: x = amplitude * sin(z / wavelength + phase).
    float pathWidth = 2.4f;
    float pathAmplitude = 7;
    float pathWavelength = 18;
    float pathPhase = 0;
    GroundPalette palette;

    bool hasWater() const { return poolDepth > 0; }
    float PathX(float z) const;
    // Horizontal distance from (x, z) to the path's middle line (measured across x, near enough).
    float PathDistance(float x, float z) const;
    // The rounded-square distance from the middle that the ridges rise with.
    static float OpenDistance(float x, float z);
};

std::shared_ptr<const Terrain> BuildTerrain(const LandscapeStyle& style);

// The triangles of a grid of `columns` x `rows` cells, two per cell, split and wound as
// Terrain::CellTriangles; one list per size for the run, shared by every mesh of that size.
std::shared_ptr<const std::vector<std::uint32_t>> GridIndices(int columns, int rows);

// The drawn ground: one vertex per sample, coloured by height, slope, path and shore; with `snow`,
// white where snow would lie (flat ground and crests), the path trodden darker.
// This mesh covers `columns` x `rows` cells from cell (column, row), kept inside the grid.
MeshPtr BuildGroundMesh(const Terrain& terrain, const LandscapeStyle& style, bool snow, int column, int row,
                        int columns, int rows);
// The whole ground in square tiles of `tileCells` cells a side (the last row and column of tiles may be
// narrower), so the renderer can leave out the tiles it does not see.
std::vector<MeshPtr> BuildGroundTiles(const Terrain& terrain, const LandscapeStyle& style, bool snow,
                                      int tileCells);

// A flat sheet at the water level over the pools of `terrain`, for a glossy transparent material. Each
// vertex's uv.x is the water's depth there (negative over dry ground), which the shader draws the shore by.
MeshPtr BuildWaterMesh(const Terrain& terrain, const LandscapeStyle& style, Color color);

}  // namespace fw::content
