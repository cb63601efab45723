// The world's shader programs and the attribute locations meshes are uploaded with. A mesh draw gives
// its model matrix as the per-instance attribute kAttrModel (four vec4 columns): streamed per copy for
// an instanced mesh, or held constant (glVertexAttrib4fv) for a single draw, so one program serves both.
#pragma once

#include <map>
#include <string>

#include "desktop/gl/Shader.h"

namespace fw {

inline constexpr GLuint kAttrPosition = 0, kAttrNormal = 1, kAttrColor = 2, kAttrUv = 3, kAttrJoints = 4,
                        kAttrWeights = 5, kAttrModel = 6;  // kAttrModel takes 6 to 9
inline constexpr GLuint kBonesBinding = 0;
inline constexpr GLint kShadowUnit = 1, kTextureUnit = 0;
inline constexpr int kSkyColumns = 24, kSkyRows = 32;  // the sky's grid over the screen

struct WorldPrograms {
    // The lit mesh program for a set of these features, built on first use.
    enum Feature : unsigned {
        kSkinned = 1,
        kShadows = 2,
        kTextured = 8,
        kGlossy = 16,
        kFaded = 64,  // instanced copies that the camera fades out of its way
    };
    struct LitEntry {
        gl::Program program;
        long frame = -1;  // the frame whose lighting its uniforms hold
    };
    // Null (with an error line, once) when the driver refused it.
    LitEntry* Lit(unsigned features);

    gl::Program depth, depthSkinned;  // the shadow map
    gl::Program sky, skyNoSun;        // with the sun's disc, and for a view without it
    gl::Program billboard;            // particles
    gl::Program composite;            // a texture over the frame: the scaled world, the UI

    // False with the driver's complaint in `why`.
    bool Build(std::string& why);

private:
    std::map<unsigned, LitEntry> lit_;
};

}  // namespace fw
