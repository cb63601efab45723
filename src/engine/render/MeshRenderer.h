// Draws a mesh at its object's world transform. Headless runs keep it as data.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/render/MeshData.h"

namespace fw {

// Enabled ones on active objects are in engine().registries.Of<MeshRenderer>(), the renderer's list.
class MeshRenderer : public Listed<MeshRenderer> {
public:
    MeshPtr mesh;
    Color tint{1, 1, 1, 1};  // multiplies the vertex colours; alpha < 1 draws in the transparent pass
    bool castShadows = true;
    bool receiveShadows = true;
    // 0 matte; toward 1 a sharp, bright sun highlight and the sky's colour at grazing angles (water).
    float glossiness = 0;
    // Optional: multiplies the vertex colours, looked up at the vertices' uv (0..1, top row at v = 0).
    std::shared_ptr<const Texture> texture;
};

}  // namespace fw
