// Turns the world into flat-shaded screen triangles, back to front, for a painter's-algorithm
// renderer: ShapeRenderer primitives, skinned models as posed, the walkable ground of navigation
// surfaces, and an outline of every collider whose object has no shape or model (so a level built
// without shapes can still be seen).
// Ground (planes, walkable triangles) comes first, then faint lines of a 4 m world grid on it (so motion
// over plain ground shows), then everything else sorted by depth. Reads only.
#pragma once

#include <vector>

#include "desktop/CameraView.h"
#include "engine/Math.h"

namespace fw {

class Engine;
class Object;
class ShapeRenderer;
class SkinnedMeshRenderer;
class Collider;
struct NavMeshInput;

struct ScreenTriangle {
    Vec2 a, b, c;  // window pixels
    Color color;   // shaded
    float depth;   // view-space distance, for sorting
};

struct ScreenLine {
    Vec2 a, b;
    Color color;
};

struct WorldFrame {
    std::vector<ScreenTriangle> triangles;  // draw in order
    std::vector<ScreenLine> lines;          // outlines, drawn over the triangles
    void Clear() {
        triangles.clear();
        lines.clear();
    }
};

class WorldPainter {
public:
    void Paint(const Engine& engine, const CameraView& view, WorldFrame& out);

private:
    enum class Layer { Ground, Marks, Solid };  // drawn in this order
    struct Pending {
        ScreenTriangle tri;
        Layer layer;
    };
    void Visit(const Object& object);
    void AddShape(const ShapeRenderer& shape);
    void AddSkinned(const SkinnedMeshRenderer& skin);
    void AddNavGeometry(const NavMeshInput& geometry);
    void AddOutline(const Collider& collider);
    // `centre` orients the face normal outward; `twoSided` skips back-face culling.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Color color, Layer layer, bool twoSided);
    void AddSegment(Vec3 a, Vec3 b, Color color);
    // The grid lines that cross a ground triangle, as thin strips over it.
    void AddGroundMarks(Vec3 a, Vec3 b, Vec3 c, Color ground);
    void AddMark(Vec3 a, Vec3 b, Color color);
    void AddCircle(Vec3 centre, Vec3 u, Vec3 v, float radius, float fromRad, float toRad, Color color);

    const CameraView* view_ = nullptr;
    std::vector<Pending> pending_;
    WorldFrame* out_ = nullptr;
    std::vector<Vec3> polygon_, scratch_;
};

}  // namespace fw
