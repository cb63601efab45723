// Draws a skinned mesh posed by its rig. `palette` holds one matrix per bone, mesh space of the rest pose
// to mesh space of the current pose (bone world * inverse bind); it is filled each frame from the
// object's `Animation` states by whoever poses the rig, and starts empty (draw the rest pose). An
// Animator on the object poses it in Engine::Present, once per drawn frame after the step and before the
// renderer reads the palettes.
#pragma once

#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/render/MeshData.h"
#include "engine/render/Skeleton.h"

namespace fw {

class SkinnedMeshRenderer : public Listed<SkinnedMeshRenderer> {
public:
    MeshPtr mesh;  // vertices carry joints and weights into rig->skeleton
    RigPtr rig;
    std::vector<Mat4> palette;
    Color tint{1, 1, 1, 1};
    bool castShadows = true;
};

}  // namespace fw
