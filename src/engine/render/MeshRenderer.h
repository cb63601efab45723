// Draws a mesh at its object's world transform. Headless runs keep it as data.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/MeshData.h"

namespace fw {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    Color tint{1, 1, 1, 1};  // multiplies the vertex colours; alpha < 1 draws in the transparent pass
    bool castShadows = true;
    bool receiveShadows = true;
    // 0 matte; toward 1 a sharp, bright sun highlight and the sky's colour at grazing angles (water).
    float glossiness = 0;
};

}  // namespace fw
