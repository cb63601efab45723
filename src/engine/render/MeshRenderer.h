// Draws a mesh at its object's world transform. Headless runs keep it as data.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/render/MeshData.h"

namespace fw {

class MeshRenderer : public Listed<MeshRenderer> {
public:
    MeshPtr mesh;
    Color tint{1, 1, 1, 1};  // multiplies the vertex colours; alpha < 1 draws in the transparent pass
    bool castShadows = true;
    bool receiveShadows = true;
    // Optional: multiplies the vertex colours, looked up at the vertices' uv (0..1, top row at v = 0).
    std::shared_ptr<const Texture> texture;
};

}  // namespace fw
