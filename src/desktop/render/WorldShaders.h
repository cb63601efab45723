// The world's shader programs and the attribute locations meshes are uploaded with. A mesh draw gives
// its model matrix as the per-instance attribute kAttrModel (four vec4 columns): streamed per copy for
// an instanced mesh, or held constant (glVertexAttrib4fv) for a single draw, so one program serves both.
#pragma once

#include <string>

#include "desktop/gl/Shader.h"

namespace fw {

inline constexpr GLuint kAttrPosition = 0, kAttrNormal = 1, kAttrColor = 2, kAttrUv = 3, kAttrJoints = 4,
                        kAttrWeights = 5, kAttrModel = 6;  // kAttrModel takes 6 to 9
inline constexpr GLuint kBonesBinding = 0;
inline constexpr int kMaxPointLights = 4;
inline constexpr GLint kShadowUnit = 1, kTextureUnit = 0;

struct WorldPrograms {
    gl::Program lit, litSkinned;      // opaque and transparent meshes
    gl::Program depth, depthSkinned;  // the shadow map
    gl::Program sky;
    gl::Program billboard;  // particles and glows
    gl::Program composite;  // a texture over the frame: the scaled world, the UI

    // False with the driver's complaint in `why`.
    bool Build(std::string& why);
};

}  // namespace fw
