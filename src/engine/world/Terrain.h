// A heightfield: heights on a regular grid in the x-z plane, and the ground between them. Each cell,
// from sample (c, r) to (c + 1, r + 1), is two triangles split along the diagonal from (c, r) to
// (c + 1, r + 1); HeightAt and NormalAt read those same triangles, so whatever is built from
// Triangles() (the drawn ground, the navigation mesh) agrees with the queries. Units: metres.
//
//   fw::Terrain t(65, 65, 2, {-64, -64});
//   t.height(10, 12) = 1.5f;
//   float y = t.HeightAt(x, z);  // clamped to the edge outside the grid
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

namespace fw {

class Terrain {
public:
    // `columns` samples along x and `rows` along z (at least 2 each), `spacing` apart, sample (0, 0)
    // at x = origin.x, z = origin.y. Heights start at 0.
    Terrain(int columns, int rows, float spacing, Vec2 origin);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float spacing() const { return spacing_; }
    Vec2 origin() const { return origin_; }
    Vec2 extentMax() const;  // x and z of the last sample

    float& height(int column, int row) { return heights_[Index(column, row)]; }
    float height(int column, int row) const { return heights_[Index(column, row)]; }
    Vec3 Sample(int column, int row) const;

    bool Contains(float x, float z) const;
    // Height of the ground at (x, z); outside the grid, at the nearest point of its edge.
    float HeightAt(float x, float z) const;
    // Up-facing unit normal of the triangle under (x, z).
    Vec3 NormalAt(float x, float z) const;
    // Normal at a sample averaged over its neighbours, for gently smooth shading.
    Vec3 SmoothNormal(int column, int row) const;

    // The two triangles of cell (column, row), wound so that (b - a) x (c - a) points up.
    std::array<std::array<Vec3, 3>, 2> CellTriangles(int column, int row) const;

private:
    // The cell under a point: the fraction across it and its corners' heights.
    struct Corners {
        float fx = 0, fz = 0, h00 = 0, h10 = 0, h01 = 0, h11 = 0;
    };
    Corners CellAt(float x, float z) const;
    std::size_t Index(int column, int row) const;

    int columns_, rows_;
    float spacing_;
    Vec2 origin_;
    std::vector<float> heights_;
};

}  // namespace fw
