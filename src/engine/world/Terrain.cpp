/*
 * Stores sample heights row by row and answers height and normal queries from the two triangles of
 * a cell. World positions go through CellAt, which uses Locate to pick the cell and the fractions
 * across it. Index clamps, so reads beyond the grid give the edge sample.
 */
#include "engine/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace fw {

// The sizes are clamped before heights_ is sized from them, which relies on columns_ and rows_
// being declared first. A positive spacing keeps the divisions in CellAt valid.
Terrain::Terrain(int columns, int rows, float spacing, Vec2 origin)
    : columns_(std::max(columns, 2)),
      rows_(std::max(rows, 2)),
      spacing_(spacing > 0 ? spacing : 1),
      origin_(origin),
      heights_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0f) {}

std::size_t Terrain::Index(int column, int row) const {
    column = std::clamp(column, 0, columns_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    // Row-major: with 65 columns, sample (10, 12) is at 12 * 65 + 10 = 790.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
}

Vec2 Terrain::extentMax() const {
    return {origin_.x + spacing_ * static_cast<float>(columns_ - 1),
            origin_.y + spacing_ * static_cast<float>(rows_ - 1)};
}

Vec3 Terrain::Sample(int column, int row) const {
    return {origin_.x + spacing_ * static_cast<float>(column), height(column, row),
            origin_.y + spacing_ * static_cast<float>(row)};
}

bool Terrain::Contains(float x, float z) const {
    const Vec2 hi = extentMax();
    return x >= origin_.x && x <= hi.x && z >= origin_.y && z <= hi.y;
}

namespace {

// The cell under a grid coordinate and the fraction across it, kept inside the grid.
void Locate(float u, int cells, int& cell, float& f) {
    if (!(u > 0)) {  // NaN too
        cell = 0;
        f = 0;
        return;
    }
    const float limit = static_cast<float>(cells);
    // The far edge belongs to the last cell: with 64 cells, u = 64 gives cell 63 and f = 1.
    // Testing before the cast also keeps huge values out of the int conversion.
    if (u >= limit) {
        cell = cells - 1;
        f = 1;
        return;
    }
    cell = static_cast<int>(u);
    f = u - static_cast<float>(cell);
}

}  // namespace

Terrain::Corners Terrain::CellAt(float x, float z) const {
    Corners k;
    int c = 0, r = 0;
    Locate((x - origin_.x) / spacing_, columns_ - 1, c, k.fx);
    Locate((z - origin_.y) / spacing_, rows_ - 1, r, k.fz);
    k.h00 = height(c, r);
    k.h10 = height(c + 1, r);
    k.h01 = height(c, r + 1);
    k.h11 = height(c + 1, r + 1);
    return k;
}

float Terrain::HeightAt(float x, float z) const {
    const Corners k = CellAt(x, z);
    // fx >= fz is the triangle with corner h10. With h00 = 0, h10 = 2, h11 = 4, fx = 0.5 and fz =
    // 0.25 the height is 0 + 1 + 0.5 = 1.5. On the diagonal both formulas agree, so the ground has
    // no step there.
    if (k.fx >= k.fz) return k.h00 + k.fx * (k.h10 - k.h00) + k.fz * (k.h11 - k.h10);
    return k.h00 + k.fz * (k.h01 - k.h00) + k.fx * (k.h11 - k.h01);
}

Vec3 Terrain::NormalAt(float x, float z) const {
    const Corners k = CellAt(x, z);
    // Rises over one cell along the edges of the triangle HeightAt would pick; the two tests must
    // stay alike.
    const float dx = k.fx >= k.fz ? k.h10 - k.h00 : k.h11 - k.h01;
    const float dz = k.fx >= k.fz ? k.h11 - k.h10 : k.h01 - k.h00;
    return Vec3{-dx, spacing_, -dz}.Normalized();
}

Vec3 Terrain::SmoothNormal(int column, int row) const {
    const float dx = height(column + 1, row) - height(column - 1, row);
    const float dz = height(column, row + 1) - height(column, row - 1);
    // The differences span two cells, hence twice the spacing.
    return Vec3{-dx, 2 * spacing_, -dz}.Normalized();
}

std::array<std::array<Vec3, 3>, 2> Terrain::CellTriangles(int column, int row) const {
    const Vec3 p00 = Sample(column, row), p10 = Sample(column + 1, row);
    const Vec3 p01 = Sample(column, row + 1), p11 = Sample(column + 1, row + 1);
    // Both share the edge p00 to p11, the diagonal HeightAt and NormalAt split on; changing it
    // here means changing it there.
    return {{{p00, p11, p10}, {p00, p01, p11}}};
}

}  // namespace fw
