// The unit meshes ShapeRenderer kinds draw with, scaled per shape by its size: a box of edge 1, a sphere
// and a capsule of diameter 1 (the capsule `height` diameters tall), and a 1 by 1 ground plane facing +y.
// White vertices; the shape's colour is its tint.
#pragma once

#include "engine/ShapeRenderer.h"
#include "engine/render/MeshData.h"

namespace fw {

MeshData UnitBox();
MeshData UnitSphere(int segments = 20, int rings = 12);
// `height` in diameters, at least 1 (a sphere).
MeshData UnitCapsule(float height, int segments = 16, int rings = 12);
MeshData UnitPlane();

// The mesh a shape draws with and the scale that fits it to the shape. Capsules are cached by their
// proportions rounded to a twentieth of a diameter.
struct ShapeFit {
    ShapeRenderer::Kind kind;
    float capsuleHeight;  // diameters; 0 for other kinds
    Vec3 scale;
};
ShapeFit FitShape(const ShapeRenderer& shape);

}  // namespace fw
