// Draws the world into the bound framebuffer, reading only the engine's render registries (meshes,
// skinned meshes, instanced meshes, shapes, particle effects, weather, the environment and the camera)
// and the scene's sky material in the device state.
// Passes, in order: shadow map (one directional sun, fitted around the view's focus), opaque (sun with
// PCF shadows + hemispheric ambient, vertex colour × tint × texture, fog), sky (behind everything, where
// the depth buffer is still clear), transparent (see-through meshes far to near, then particles). The UI pass
// is the frame's, on top.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl/GlObjects.h"
#include "desktop/gl/Targets.h"
#include "desktop/render/Culling.h"
#include "desktop/render/MeshCache.h"
#include "desktop/render/Particles.h"
#include "desktop/render/Projection.h"
#include "desktop/render/WorldShaders.h"
#include "engine/Device.h"

namespace fw {

class Engine;
struct Texture;

// What a quality preset asks of the world renderer.
struct RenderQuality {
    float renderScale = 1;
    int shadowMapSize = 1024;
    float shadowDistance = 30;  // metres across the shadowed square; 0: no shadows
    float vegetationDensity = 1;
    float drawDistanceScale = 1;

    static RenderQuality From(const QualityPreset& preset);
};

// Milliseconds. Split per pass only while timing is on (it waits for the GPU between passes).
struct PassTimes {
    double shadow = 0, opaque = 0, sky = 0, transparent = 0, ui = 0, cpu = 0;
};

struct RenderStats {
    std::size_t drawCalls = 0, triangles = 0, shadowTriangles = 0;
    std::size_t meshesDrawn = 0, meshesCulled = 0;
    std::size_t instancesDrawn = 0, instancesCulled = 0, instancesThinned = 0;
    std::size_t shadowCasters = 0;
    bool shadowRedrawn = false;  // what stands still was drawn into the shadow map afresh
    std::size_t particles = 0;
    PassTimes times;
};

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    // False with the reason when the shaders or the shadow map are refused. Needs a current context.
    bool Init(std::string& why);
    // Draws a frame of `width` × `height` pixels into the bound framebuffer, which it clears.
    void Render(const Engine& engine, const RenderQuality& quality, int width, int height);

    const RenderStats& stats() const { return stats_; }
    RenderStats& stats() { return stats_; }
    // Waits for the GPU after each pass so that the stats split the frame's time per pass (benchmarks).
    void SetTimed(bool timed) { timed_ = timed; }
    bool timed() const { return timed_; }
    const Eye& eye() const { return eye_; }
    // The colour and depth target the frame has the world drawn into.
    gl::ColorTarget& target() { return target_; }
    const WorldPrograms& programs() const { return programs_; }

private:
    struct Draw {
        const GpuMesh* mesh;
        Mat4 model;
        Color tint;
        GLuint texture;
        const std::vector<Mat4>* palette;  // skinned when set
        bool castShadows, receiveShadows;
        float gloss;
        float depth;  // from the eye: opaque draws go near to far, see-through ones far to near
        bool still;   // a mesh that stands still: it casts into the kept shadow map
    };
    struct Batch {
        const GpuMesh* mesh;
        std::size_t first, count;  // in instanceData_
        Color tint;
        bool castShadows;
        bool faded;  // some copies may be faded: the dithering program
    };
    struct Lighting;

    void Gather(const Engine& engine, const RenderQuality& quality);
    void AddDraw(const GpuMesh* mesh, const Mat4& model, Color tint, GLuint texture,
                 const std::vector<Mat4>* palette, bool cast, bool receive, float gloss = 0,
                 bool still = false);
    // Whether what stands still must be drawn into the kept shadow map again: the sun's box, the quality
    // or a still caster (a mesh or a set of instanced copies) has changed since it was.
    bool StillShadowStale(const Engine& engine, const RenderQuality& q);
    void AddInstances(const InstancedMesh& mesh, const Mat4& owner, const RenderQuality& q);
    void FitShadow(Vec3 toSun, float distance, int size);
    void ShadowPass();
    void OpaquePass(const Lighting& light);
    void SkyPass(const Lighting& light);
    void TransparentPass(const Lighting& light);
    void SetFrameUniforms(const gl::Program& p, const Lighting& light) const;
    // The lit program for these features (less what this frame lacks), in use with the frame's lighting.
    const gl::Program* UseLit(unsigned features, const Lighting& light);
    unsigned FeaturesOf(const Draw& d) const;
    // `seen` cuts a chunked mesh to the chunks it holds.
    void DrawOne(const gl::Program& p, const Draw& d, bool lit, const Frustum& seen);
    void DrawBatch(const gl::Program& p, const Batch& b, bool lit);
    void Split(double& slot);  // closes a pass's time when timing
    GLuint TextureOf(const std::shared_ptr<const Texture>& texture);

    WorldPrograms programs_;
    MeshCache meshes_;
    Particles particles_;
    // The sun's map of this frame, and what stands still in it as last drawn: the frame's map starts as
    // a copy of that, and only what moves is drawn into it, until the sun's box moves on.
    gl::DepthTarget shadow_, stillShadow_;
    std::uint64_t stillKey_ = 0;
    bool stillValid_ = false, redrawStill_ = false;
    gl::ColorTarget target_;
    gl::Buffer instances_, bones_, billboards_;
    gl::VertexArray billboardVao_;
    gl::VertexArray screenVao_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        gl::TextureName name;
    };
    std::map<const Texture*, Uploaded> textures_;

    Eye eye_;
    Frustum frustum_, lightFrustum_;
    Mat4 lightViewProjection_, shadowMatrix_;
    bool shadowsOn_ = false;
    float shadowTexelMetres_ = 0;
    std::vector<Draw> opaque_, transparent_;
    std::vector<Batch> batches_, shadowBatches_;
    std::vector<Mat4> instanceData_;
    std::vector<Billboard> billboardList_;
    std::vector<std::pair<float, std::uint32_t>> billboardOrder_;  // far to near: squared distance, index
    InstanceCut cut_;
    RenderStats stats_;
    bool timed_ = false;
    long frameNumber_ = 0;
    std::chrono::steady_clock::time_point mark_;
};

}  // namespace fw
