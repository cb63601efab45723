/*
 * Draws the scene as the active camera sees it into the framebuffer that is bound when Render is
 * called. Render first settles the eye, the lighting and the shadow box, then has Gather fill the
 * draw lists, and last runs the shadow, opaque, sky and transparent passes over them. Gather culls
 * with the frustums and flags set before it, so that order matters. The matrices of all instanced
 * copies share one buffer, which is uploaded between Gather and the passes. Shadows of still
 * things are kept in a map of their own and redrawn only when a hash of what shapes them changes.
 */
#include "desktop/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/ShapeRenderer.h"
#include "engine/Sprite.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/WeatherEmitter.h"

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

// Where the sun shines from when the scene has no environment: high, from behind the left shoulder.
const Vec3 kDefaultToSun = Vec3{-0.4f, 1.0f, -0.5f}.Normalized();
// Shadow casters up to this far towards the sun beyond the shadowed square still cast into it.
constexpr float kShadowDepthMargin = 60;
constexpr float kSkinnedBoundsSlack = 1.5f;  // a posed mesh reaches past its rest bounds
// The sun's box moves in steps of this share of its half width, so that what stands still is drawn into
// the shadow map only now and then; the box is that much wider, so the focus stays as well covered.
constexpr float kShadowStep = 0.125f;

// FNV-1a over the bytes of `value`.
template <class T>
std::uint64_t Mix(std::uint64_t hash, const T& value) {
    // Hashes the bytes as they lie in memory, so a pointer counts by its address and not by what
    // it points to.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// One record per sprite, not per corner. The layout must match the attribute pointers set in Init,
// and the fourth float of `centre` carries the size.
struct BillboardVertex {
    float centre[4];
    std::uint8_t color[4];
    float additive;
    float streak[3];
};

// Clamps first, so colours brighter than 1 end at 255 instead of wrapping round: 0.5 gives 128,
// 1.7 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }
Vec3 Rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }
void Uniform3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }

// Feeds one matrix to every vertex of a draw. With its array switched off, an attribute reads a
// constant value, so the same shaders serve single meshes and the batches of DrawBatch. The array
// switches belong to the vertex array object, so the mesh's must be bound first.
void ModelAttribute(const Mat4& model) {
    for (GLuint i = 0; i < 4; ++i) {
        glDisableVertexAttribArray(kAttrModel + i);
        glVertexAttrib4fv(kAttrModel + i, &model.m[i * 4]);
    }
}

}  // namespace

// Sun, sky and fog for one frame. The initial values stand when the scene has no Environment; fog
// mode 0 then means no fog.
struct WorldRenderer::Lighting {
    Vec3 toSun = kDefaultToSun;
    Vec3 sunColor{1.0f, 0.95f, 0.85f};
    Vec3 ambientSky{0.45f, 0.50f, 0.60f}, ambientGround{0.25f, 0.22f, 0.18f};
    Vec3 zenith{0.30f, 0.52f, 0.85f}, horizon{0.72f, 0.82f, 0.92f}, ground{0.35f, 0.33f, 0.30f};
    int fogMode = 0;
    Vec3 fogColor{0.72f, 0.82f, 0.92f};
    float fogStart = 40, fogEnd = 160, fogDensity = 0.01f;
    float time = 0;  // seconds, for water's ripples

    // How far the fog has gone at `distance` metres, 0..1.
    float FogAt(float distance) const {
        // Exponential fog: a density of 0.01 at 100 metres gives 1 - 1/e, about 0.63.
        if (fogMode == 2) return 1 - std::exp(-fogDensity * distance);
        // Linear fog: from 40 to 160, a distance of 100 gives 0.5. The floor on the divisor keeps
        // it positive when the end is not beyond the start.
        if (fogMode == 1)
            return std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 1e-3f), 0.0f, 1.0f);
        return 0;
    }
};

// The values are matched by position, so their order here must follow that of RenderQuality.
RenderQuality RenderQuality::From(const QualityPreset& p) {
    return {p.renderScale, p.shadowMapSize, p.shadowDistance, p.vegetationDensity, p.drawDistanceScale};
}

WorldRenderer::WorldRenderer() = default;
WorldRenderer::~WorldRenderer() = default;

// Must succeed once, with the context current, before Render. When the programs fail to build it
// returns before making any buffer, with the reason in `why`.
bool WorldRenderer::Init(std::string& why) {
    if (!programs_.Build(why)) return false;
    instances_ = gl::MakeBuffer();
    bones_ = gl::MakeBuffer();
    glBindBuffer(GL_UNIFORM_BUFFER, bones_.id());
    // Reserves room for the largest palette once, so that DrawOne only overwrites the contents.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * Skeleton::kMaxBones, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    billboards_ = gl::MakeBuffer();
    billboardVao_ = gl::MakeVertexArray();
    glBindVertexArray(billboardVao_.id());
    // Each attribute pointer remembers the array buffer bound when it is set. The buffer keeps its
    // name when TransparentPass refills it, so this setup holds for good.
    glBindBuffer(GL_ARRAY_BUFFER, billboards_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), nullptr);
    glEnableVertexAttribArray(1);
    // Normalised: the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, additive)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, streak)));
    // The attributes advance once per instance, so the four strip vertices of a sprite all read
    // the same record.
    for (GLuint a : {0u, 1u, 2u, 3u}) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    screenVao_ = gl::MakeVertexArray();
    return true;
}

// Uploads a texture on first use and returns the cached name afterwards. Missing, empty or too
// short pixel data gives 0, which FeaturesOf and DrawOne treat as untextured.
GLuint WorldRenderer::TextureOf(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        return 0;
    auto it = textures_.find(texture.get());
    // The address alone is not enough: a new texture may be allocated where a freed one stood. The
    // weak pointer tells them apart, and the stale upload is then replaced below.
    if (it != textures_.end() && it->second.source.lock() == texture) return it->second.name.id();
    Uploaded& u = textures_[texture.get()];
    u.source = texture;
    u.name = gl::UploadRgba(texture->rgba.data(), texture->width, texture->height, true);
    glBindTexture(GL_TEXTURE_2D, u.name.id());
    // UploadRgba clamps, but mesh textures have to tile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return u.name.id();
}

// Files one mesh for this frame if the camera or the light can see it. The mesh and palette are
// kept as plain pointers, so both must stay in place until the passes are done.
void WorldRenderer::AddDraw(const GpuMesh* mesh, const Mat4& model, Color tint, GLuint texture,
                            const std::vector<Mat4>* palette, bool cast, bool receive, float gloss,
                            bool still) {
    if (!mesh) return;
    const Vec3 centre = model.TransformPoint(mesh->boundsCenter);
    float radius = mesh->boundsRadius * LargestScale(model) * (palette ? kSkinnedBoundsSlack : 1.0f);
    const bool seen = frustum_.SphereVisible(centre, radius);
    // A still mesh is a caster only on frames that redraw the still map; on others its shadow is
    // already there. Anything even partly see-through casts none.
    const bool casts = cast && shadowsOn_ && tint.a >= 1 && (!still || redrawStill_) &&
                       lightFrustum_.SphereVisible(centre, radius);
    if (!seen && !casts) {
        ++stats_.meshesCulled;
        return;
    }
    Draw d{mesh, model, tint, texture, palette, casts, receive, gloss, (centre - eye_.position).Length(),
           still};
    // The list below is chosen by the original tint, so a pure caster lands in opaque_, where
    // ShadowPass finds it and OpaquePass skips it by this mark.
    if (!seen) d.tint.a = -1;  // a shadow caster only
    (tint.a < 1 ? transparent_ : opaque_).push_back(d);
    if (seen)
        ++stats_.meshesDrawn;
    else
        ++stats_.meshesCulled;
}

// Cuts the copies of one instanced mesh for the camera and, when the still map is to be redrawn,
// again for the light. Both results go into the shared matrix list.
void WorldRenderer::AddInstances(const InstancedMesh& im, const Mat4& owner, const RenderQuality& q) {
    const GpuMesh* mesh = meshes_.Get(im.mesh);
    const GpuMesh* lod = im.lodMesh ? meshes_.Get(im.lodMesh) : nullptr;
    if (!mesh) return;
    auto emit = [&](std::vector<Batch>& into, const GpuMesh* m, const std::vector<Mat4>& list) {
        if (!m || list.empty()) return;
        // The start is noted before the matrices are added: with 300 already stored, a list of 50
        // becomes first 300, count 50.
        into.push_back({m, instanceData_.size(), list.size(), im.tint, im.castShadows, !im.fades.empty()});
        instanceData_.insert(instanceData_.end(), list.begin(), list.end());
    };
    CutInstances(im, owner, frustum_, eye_.position, q.vegetationDensity, q.drawDistanceScale, cut_);
    // Counted now because the light's cut below reuses cut_; the statistics cover the camera's cut
    // only.
    stats_.instancesDrawn += cut_.near.size() + cut_.far.size();
    stats_.instancesCulled += cut_.culled;
    stats_.instancesThinned += cut_.thinned;
    emit(batches_, mesh, cut_.near);
    // An empty detail mesh has no GPU mesh, and the far copies then draw with the full one.
    emit(batches_, lod ? lod : mesh, cut_.far);
    if (!shadowsOn_ || !im.castShadows || !redrawStill_) return;
    // Casters outside the view still matter here, hence the light's frustum. Distances are still
    // measured from the eye, so draw limits and detail levels follow the camera.
    CutInstances(im, owner, lightFrustum_, eye_.position, q.vegetationDensity, q.drawDistanceScale, cut_);
    emit(shadowBatches_, mesh, cut_.near);
    emit(shadowBatches_, lod ? lod : mesh, cut_.far);
}

// Places the light's orthographic box around the focus and derives the matrices and the frustum
// from it. `r` is the half width: a distance of 80 gives 40 * 1.125 = 45, so a box 90 metres wide.
// `toSun` is expected to have unit length.
void WorldRenderer::FitShadow(Vec3 toSun, float distance, int size) {
    const float r = distance * 0.5f * (1 + kShadowStep);
    Vec3 ahead{eye_.forward.x, 0, eye_.forward.z};
    // A view straight up or down has no heading in plan, so +z stands in.
    ahead = ahead.SqrLength() > 1e-6f ? ahead.Normalized() : Vec3{0, 0, 1};
    // More of the square lies ahead of the focus than behind it: that is where the view looks.
    Vec3 centre = eye_.focus + ahead * (r * 0.4f);
    const Vec3 forward = -toSun;
    // With the sun almost overhead, world up is nearly parallel to the light and the cross product
    // would shrink towards zero, so another axis is used.
    const Vec3 up0 = std::fabs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 right = Cross(up0, forward).Normalized();
    const Vec3 up = Cross(forward, right);
    // Whole steps, each of whole texels: the shadow's edges stay put while the view moves, and the map
    // of what stands still holds until the box steps on.
    const float texel = 2 * r / static_cast<float>(std::max(size, 1));
    shadowTexelMetres_ = texel;
    // The step comes to about a sixteenth of the map: at 90 metres and 2048 texels it is 128
    // texels, 5.625 metres. It is never less than one texel, even for a tiny map.
    const float step = std::max(texel, std::round(r * kShadowStep / texel) * texel);
    const float cx = std::floor(Dot(centre, right) / step) * step,
                cy = std::floor(Dot(centre, up) / step) * step;
    // Depth moves in steps as well. Otherwise the matrix would change with every small move of the
    // focus, and the still map would be redrawn each time.
    const float cz = std::floor(Dot(centre, forward) / step) * step;
    centre = right * cx + up * cy + forward * cz;
    // The light's eye stands back far enough for the margin: with `r` 45 it is 105 metres from the
    // centre, and the range of 150 ends 45 metres beyond it.
    const Vec3 from = centre - forward * (r + kShadowDepthMargin);
    lightViewProjection_ =
        Orthographic(-r, r, -r, r, 0.0f, 2 * r + kShadowDepthMargin) * ViewMatrix(from, right, up, forward);
    lightFrustum_ = Frustum::Of(lightViewProjection_);
    // Moves clip space, -1 to 1, to the 0 to 1 range of texture coordinates and stored depth, so
    // shadowMatrix_ leads from world space straight to a shadow lookup.
    Mat4 bias = Mat4::Scaling({0.5f, 0.5f, 0.5f});
    bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
    shadowMatrix_ = bias * lightViewProjection_;
}

// Rebuilds all draw lists from the registries, then sorts them. The eye, both frustums, shadowsOn_
// and the particles must already be up to date for this frame.
void WorldRenderer::Gather(const Engine& engine, const RenderQuality& q) {
    opaque_.clear();
    transparent_.clear();
    batches_.clear();
    shadowBatches_.clear();
    instanceData_.clear();
    billboardList_.clear();
    // Decided before anything is added, because AddDraw and AddInstances read it to choose the
    // still casters.
    redrawStill_ = shadowsOn_ && StillShadowStale(engine, q);
    // The last argument marks these as still: they go into the cached map, and StillShadowStale
    // watches them for changes.
    for (const MeshRenderer* m : engine.registries.Of<MeshRenderer>())
        AddDraw(meshes_.Get(m->mesh), WorldMatrix(m->object()), m->tint, TextureOf(m->texture), nullptr,
                m->castShadows, m->receiveShadows, m->glossiness, true);
    for (const ShapeRenderer* s : engine.registries.Of<ShapeRenderer>()) {
        const ShapeFit fit = FitShape(*s);
        const Mat4 model = WorldMatrix(s->object()) * Mat4::TRS(s->center, {}, fit.scale);
        // A plane receives shadows but casts none.
        const bool ground = s->kind == ShapeRenderer::Kind::Plane;
        AddDraw(&meshes_.Shape(fit), model, s->color, 0, nullptr, !ground, true);
    }
    for (const SkinnedMeshRenderer* s : engine.registries.Of<SkinnedMeshRenderer>())
        AddDraw(meshes_.Get(s->mesh), WorldMatrix(s->object()), s->tint, 0, &s->palette, s->castShadows,
                true);
    for (const InstancedMesh* im : engine.registries.Of<InstancedMesh>())
        AddInstances(*im, WorldMatrix(im->object()), q);
    particles_.Collect(billboardList_);
    stats_.particles = particles_.live();
    // Near to far for what hides what lies behind it: the depth test then spares the shading of hidden
    // pixels. Far to near for see-through things, which must cover what lies behind them in order.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    // Sprites far to near by a key worked out once each: rain brings thousands.
    billboardOrder_.clear();
    // Squared distances give the same order without a square root. TransparentPass reads the
    // sprites through these indices, and the list itself stays unsorted.
    for (std::size_t i = 0; i < billboardList_.size(); ++i)
        billboardOrder_.push_back(
            {(billboardList_[i].centre - eye_.position).SqrLength(), static_cast<std::uint32_t>(i)});
    std::sort(billboardOrder_.begin(), billboardOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
}

// Hashes what shapes the still shadow map and compares the result with the previous key. Whatever
// newly affects a still caster's shadow has to be mixed in here, or the old map stays in use.
bool WorldRenderer::StillShadowStale(const Engine& engine, const RenderQuality& q) {
    std::uint64_t key = 14695981039346656037ull;
    key = Mix(key, lightViewProjection_);
    key = Mix(key, q.vegetationDensity);
    key = Mix(key, q.drawDistanceScale);
    key = Mix(key, shadow_.size());
    for (const MeshRenderer* m : engine.registries.Of<MeshRenderer>()) {
        if (!m->castShadows) continue;
        key = Mix(key, m->mesh.get());
        key = Mix(key, WorldMatrix(m->object()));
        // Alpha decides whether the mesh casts at all, so a change of it must count.
        key = Mix(key, m->tint.a);
    }
    for (const InstancedMesh* im : engine.registries.Of<InstancedMesh>()) {
        if (!im->castShadows) continue;
        key = Mix(key, im);
        key = Mix(key, im->mesh.get());
        key = Mix(key, im->lodMesh.get());
        // Copies are known by the address and length of their storage; their matrices are not
        // read, so the cost does not grow with their number.
        key = Mix(key, im->sharedUpright.get());
        key = Mix(key, im->instances.data());
        key = Mix(key, im->InstanceCount());
        key = Mix(key, WorldMatrix(im->object()));
    }
    const bool stale = !stillValid_ || key != stillKey_;
    // Stored before the map is drawn. That holds because Render, with shadows on, goes on to
    // ShadowPass in the same frame.
    stillKey_ = key;
    return stale;
}

// Writes the milliseconds since the last mark and moves the mark on. GL only queues its work, so
// glFinish waits until the pass is really done; without timing that stall is skipped.
void WorldRenderer::Split(double& slot) {
    if (!timed_) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    slot = std::chrono::duration<double, std::milli>(now - mark_).count();
    mark_ = now;
}

void WorldRenderer::Render(const Engine& engine, const RenderQuality& q, int width, int height) {
    const Clock::time_point start = Clock::now();
    stats_ = {};
    ++frameNumber_;
    GLint target = 0;
    // Resizing the shadow targets and ShadowPass bind other framebuffers, so the caller's is
    // remembered and bound again before the visible passes.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // A window of zero width or height counts as 1, which keeps the division defined.
    eye_ = EyeOf(engine, static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1)));
    frustum_ = Frustum::Of(eye_.viewProjection);

    Lighting light;
    // Wrapped so that the ripples' phases keep their float precision over a long run.
    light.time = static_cast<float>(std::fmod(engine.time.time, 3600.0));
    const Registries& r = engine.registries;
    if (r.Of<Camera>().size() + r.Of<MeshRenderer>().size() + r.Of<ShapeRenderer>().size() +
            r.Of<SkinnedMeshRenderer>().size() + r.Of<InstancedMesh>().size() +
            r.Of<ParticleEffect>().size() + r.Of<WeatherEmitter>().size() ==
        0) {
        // A screen with no world (the menus): the sky's horizon behind the UI, and no shader warmed up
        // for nothing, which on a software rasteriser costs the first frame a tenth of a second.
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the depth mask, so depth writes must be on for the depth buffer to be
        // cleared.
        glDepthMask(GL_TRUE);
        glClearColor(light.horizon.x, light.horizon.y, light.horizon.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Environment* env = nullptr;
    // The first registered environment wins; others are ignored.
    for (const Environment* e : engine.registries.Of<Environment>()) {
        env = e;
        break;
    }
    if (env) {
        // The environment's object faces the way the light travels, so the direction to the sun is
        // the opposite.
        light.toSun = -env->object().forward();
        light.sunColor = Rgb(env->sunColor, env->sunIntensity);
        light.ambientSky = Rgb(env->ambientSky);
        light.ambientGround = Rgb(env->ambientGround);
        // The sky the game set for the scene colours the air's gradient.
        const SkyMaterial& sky = engine.device.skyMaterial;
        light.zenith = Rgb(sky.Zenith(env->skyZenith));
        light.horizon = Rgb(sky.Horizon(env->skyHorizon));
        light.ground = Rgb(sky.Horizon(env->groundHorizon));
        // The enum's number goes on unchanged to FogAt, where 1 is linear and 2 exponential, and
        // to the shaders.
        light.fogMode = static_cast<int>(env->fogMode);
        light.fogColor = Rgb(env->fogColor);
        light.fogStart = env->fogStart;
        light.fogEnd = env->fogEnd;
        light.fogDensity = env->fogDensity;
    }
    std::string why;
    // Taken before Resize, which replaces the depth texture when the size changes and so loses the
    // shadows drawn into it.
    const int stillSize = stillShadow_.size();
    // A sun less than about one degree above the horizon gives no shadows. The targets are resized
    // only once the cheaper tests pass, and a failure turns shadows off for this frame.
    shadowsOn_ = q.shadowDistance > 0 && q.shadowMapSize > 0 && light.toSun.y > 0.02f &&
                 shadow_.Resize(q.shadowMapSize, why) && stillShadow_.Resize(q.shadowMapSize, why);
    // While shadows are off nobody watches the still casters, so the map counts as outdated when
    // they come back.
    if (!shadowsOn_ || stillShadow_.size() != stillSize) stillValid_ = false;
    if (shadowsOn_) FitShadow(light.toSun, q.shadowDistance, q.shadowMapSize);
    particles_.Update(engine, engine.time.deltaTime, eye_.position);
    Gather(engine, q);
    // Comes after Gather, yet the lists keep their pointers: the meshes they name are still owned
    // by their renderers, and only ownerless ones go.
    meshes_.Sweep();
    std::erase_if(textures_, [](const auto& entry) { return entry.second.source.expired(); });
    if (!instanceData_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        // All batches go up in one call. Giving the buffer new storage each frame lets the driver
        // leave the old contents to draws still in flight.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Mat4)),
                     instanceData_.data(), GL_STREAM_DRAW);
    }
    mark_ = Clock::now();
    // The CPU time is taken before glFinish, so waiting for the GPU does not count. The mark is
    // then reset, and the first pass is timed from an empty queue.
    stats_.times.cpu = std::chrono::duration<double, std::milli>(mark_ - start).count();
    if (timed_) {
        glFinish();
        mark_ = Clock::now();
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world's frame is left-handed: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBonesBinding, bones_.id());
    if (shadowsOn_) {
        ShadowPass();
        Split(stats_.times.shadow);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(light.fogColor.x, light.fogColor.y, light.fogColor.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Opaque things come first, so the depth test can drop sky pixels behind them. See-through
    // things come last because they blend over both.
    OpaquePass(light);
    Split(stats_.times.opaque);
    SkyPass(light);
    Split(stats_.times.sky);
    TransparentPass(light);
    Split(stats_.times.transparent);
    // The index buffer binding belongs to the vertex array object, so unbinding it keeps later GL
    // code from changing the last one used here.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws one mesh with a program that the caller has already put in use. Without `lit` only depth
// is wanted, so tint, gloss and texture are left out. `seen` is the frustum its chunks are tested
// against: the camera's, or the light's in ShadowPass.
void WorldRenderer::DrawOne(const gl::Program& p, const Draw& d, bool lit, const Frustum& seen) {
    glBindVertexArray(d.mesh->vao.id());
    ModelAttribute(d.model);
    if (d.palette) {
        std::array<Mat4, Skeleton::kMaxBones> bones;
        // Palettes longer than the buffer are cut. The remaining slots become identity, so no
        // matrix of a previously drawn mesh is left in them.
        const std::size_t n = std::min<std::size_t>(d.palette->size(), bones.size());
        std::copy_n(d.palette->begin(), n, bones.begin());
        std::fill(bones.begin() + static_cast<std::ptrdiff_t>(n), bones.end(), Mat4::Identity());
        glBindBuffer(GL_UNIFORM_BUFFER, bones_.id());
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(bones), bones.data());
    }
    if (lit) {
        glUniform4f(p.Uniform("uTint"), d.tint.r, d.tint.g, d.tint.b, std::max(d.tint.a, 0.0f));
        // Gloss and texture are tested the same way as in FeaturesOf, which chose the shader
        // variant; the two must stay in step.
        if (d.gloss > 0) glUniform1f(p.Uniform("uGloss"), d.gloss);
        if (d.texture) {
            glActiveTexture(GL_TEXTURE0 + kTextureUnit);
            glBindTexture(GL_TEXTURE_2D, d.texture);
        }
    }
    if (d.mesh->chunks.empty()) {
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        (lit ? stats_.triangles : stats_.shadowTriangles) += static_cast<std::size_t>(d.mesh->indexCount) / 3;
        return;
    }
    // Neighbouring visible chunks go in one call.
    const float scale = LargestScale(d.model);
    // `first` and `count` hold a run of indices not yet drawn. With four chunks of 300 indices and
    // the third hidden, this makes two calls: 600 from 0 and 300 from 900. Merging relies on the
    // chunks lying back to back in the index buffer, in list order.
    GLsizei first = 0, count = 0;
    auto flush = [&] {
        if (count == 0) return;
        glDrawElements(
            GL_TRIANGLES, count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        (lit ? stats_.triangles : stats_.shadowTriangles) += static_cast<std::size_t>(count) / 3;
        count = 0;
    };
    for (const GpuMesh::Chunk& c : d.mesh->chunks) {
        if (!seen.SphereVisible(d.model.TransformPoint(c.centre), c.radius * scale)) {
            // A hidden chunk ends the run, since the indices after it no longer join on.
            flush();
            continue;
        }
        if (count == 0) first = c.first;
        count += c.count;
    }
    // The last run has no hidden chunk after it to set off its draw.
    flush();
}

// Draws all copies of a batch in one call by pointing the model attribute at its share of the
// instance buffer.
void WorldRenderer::DrawBatch(const gl::Program& p, const Batch& b, bool lit) {
    glBindVertexArray(b.mesh->vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kAttrModel + i);
        // The batch's start goes into the pointer as a byte offset, plus 16 bytes for each matrix
        // column. With matrices of 64 bytes and a start of 300, column 2 begins at 19200 + 32.
        glVertexAttribPointer(kAttrModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(b.first * sizeof(Mat4) + i * 4 * sizeof(float)));
        glVertexAttribDivisor(kAttrModel + i, 1);
    }
    // Alpha is fixed at 1, since batches are drawn without blending.
    if (lit) glUniform4f(p.Uniform("uTint"), b.tint.r, b.tint.g, b.tint.b, 1);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    // The switches stay with the mesh's vertex array object, which other draws may use, so they
    // are turned off again.
    for (GLuint i = 0; i < 4; ++i) glDisableVertexAttribArray(kAttrModel + i);
    ++stats_.drawCalls;
    (lit ? stats_.triangles : stats_.shadowTriangles) +=
        static_cast<std::size_t>(b.mesh->indexCount) / 3 * b.count;
}

// Fills the frame's shadow map in two steps: still casters into their own map, if outdated, then a
// copy of it with the moving casters on top.
void WorldRenderer::ShadowPass() {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on slanted faces, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    glDepthMask(GL_TRUE);
    // Uniforms belong to a program, so both need the matrix.
    for (const gl::Program* p : {&programs_.depth, &programs_.depthSkinned}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uViewProjection"), 1, GL_FALSE, lightViewProjection_.m.data());
    }
    // Looking through opaque_ is enough, as AddDraw lets only fully opaque meshes cast.
    auto casters = [this](bool still) {
        for (const Draw& d : opaque_) {
            if (!d.castShadows || d.still != still) continue;
            const gl::Program& p = d.palette ? programs_.depthSkinned : programs_.depth;
            p.Use();
            DrawOne(p, d, false, lightFrustum_);
            ++stats_.shadowCasters;
        }
    };
    if (redrawStill_) {
        stillShadow_.Bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        casters(true);
        programs_.depth.Use();
        // Instanced copies count as still: they are drawn into this map only, and Gather fills the
        // list only on frames that redraw it.
        for (const Batch& b : shadowBatches_)
            if (b.castShadows) {
                DrawBatch(programs_.depth, b, false);
                stats_.shadowCasters += b.count;
            }
        stillValid_ = true;
        stats_.shadowRedrawn = true;
    }
    // The frame's map: a copy of what stands still, then what moves.
    const GLint size = stillShadow_.size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadow_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.framebuffer());
    // GL copies depth only between matching formats and with nearest filtering; both targets are
    // made alike and at the same size. The still map is only read, so it can serve the next frame
    // too.
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // No clear here: the copy has just overwritten the whole map, and clearing would lose the
    // still shadows.
    shadow_.Bind();
    casters(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Puts the lit variant for `features` in use and returns it, or null when there is none, in which
// case the callers skip the draw. The shadow bit is dropped while shadows are off, whatever the
// draw asked for.
const gl::Program* WorldRenderer::UseLit(unsigned features, const Lighting& light) {
    if (!shadowsOn_) features &= ~WorldPrograms::kShadows;
    WorldPrograms::LitEntry* e = programs_.Lit(features);
    if (!e) return nullptr;
    // Frame-wide uniforms are set the first time a variant is used in a frame; later draws find
    // them in place.
    if (e->frame != frameNumber_) {
        SetFrameUniforms(e->program, light);
        e->frame = frameNumber_;
    }
    e->program.Use();
    return &e->program;
}

unsigned WorldRenderer::FeaturesOf(const Draw& d) const {
    unsigned f = 0;
    if (d.palette) f |= WorldPrograms::kSkinned;
    if (d.receiveShadows) f |= WorldPrograms::kShadows;
    if (d.texture) f |= WorldPrograms::kTextured;
    if (d.gloss > 0) f |= WorldPrograms::kGlossy;
    return f;
}

void WorldRenderer::SetFrameUniforms(const gl::Program& p, const Lighting& l) const {
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, eye_.viewProjection.m.data());
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_.m.data());
    // One and a half texels in metres, so the offset grows with coarser maps: a 90 metre box at
    // 2048 texels gives about 0.066.
    glUniform1f(p.Uniform("uShadowOffset"), shadowTexelMetres_ * 1.5f);
    Uniform3(p.Uniform("uToSun"), l.toSun);
    Uniform3(p.Uniform("uSunColor"), l.sunColor);
    Uniform3(p.Uniform("uAmbientSky"), l.ambientSky);
    Uniform3(p.Uniform("uAmbientGround"), l.ambientGround);
    Uniform3(p.Uniform("uEye"), eye_.position);
    glUniform4f(p.Uniform("uFog"), static_cast<float>(l.fogMode), l.fogStart, l.fogEnd, l.fogDensity);
    Uniform3(p.Uniform("uFogColor"), l.fogColor);
    Uniform3(p.Uniform("uSkyColor"), l.horizon);
    glUniform1f(p.Uniform("uTime"), l.time);
}

void WorldRenderer::OpaquePass(const Lighting& light) {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // The shadow unit is bound once for the whole pass; mesh textures use a unit of their own and
    // leave it alone.
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadow_.depth() : 0);
    // The props first: they stand on the ground and in front of it, which the depth test then spares.
    const unsigned vegetation = WorldPrograms::kShadows;
    for (const Batch& b : batches_)
        if (const gl::Program* p = UseLit(vegetation | (b.faded ? WorldPrograms::kFaded : 0u), light))
            DrawBatch(*p, b, true);
    for (const Draw& d : opaque_) {
        if (d.tint.a < 0) continue;  // casts a shadow into view, is not in it
        if (const gl::Program* p = UseLit(FeaturesOf(d), light)) DrawOne(*p, d, true, frustum_);
    }
}

void WorldRenderer::SkyPass(const Lighting& l) {
    // Half the view's height at distance 1. The clamp keeps the tangent finite and positive for
    // odd fields of view.
    const float ty = std::tan(std::clamp(eye_.fovDeg, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    // The sun's disc is drawn only while its direction is within the view's corners (and a margin).
    const float corner = std::atan(ty * std::sqrt(1 + eye_.aspect * eye_.aspect));
    // At 60 degrees and 16:9 the corner lies about 50 degrees off the centre. Beyond that plus
    // 0.05 radians the program without a sun is enough.
    const bool sunInView = Dot(eye_.forward, l.toSun) > std::cos(std::min(corner + 0.05f, kPi));
    const gl::Program& p = sunInView ? programs_.sky : programs_.skyNoSun;
    p.Use();
    Uniform3(p.Uniform("uForward"), eye_.forward);
    // Scaled so that forward plus or minus these two vectors points at the view's corners.
    Uniform3(p.Uniform("uRight"), eye_.right * (ty * eye_.aspect));
    Uniform3(p.Uniform("uUp"), eye_.up * ty);
    Uniform3(p.Uniform("uZenith"), l.zenith);
    Uniform3(p.Uniform("uHorizon"), l.horizon);
    Uniform3(p.Uniform("uGround"), l.ground);
    Uniform3(p.Uniform("uToSun"), l.toSun);
    Uniform3(p.Uniform("uSunColor"), l.sunColor);
    Uniform3(p.Uniform("uFogColor"), l.fogColor);
    // The sky gets the haze of something at the far clip distance, in keeping with the farthest
    // geometry.
    glUniform1f(p.Uniform("uHaze"), l.FogAt(eye_.farClip));
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(screenVao_.id());  // no attributes; GL ES wants a vertex array bound
    // Each grid cell is two triangles, hence six vertices, and no vertex buffer is read.
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
}

// Blends see-through meshes and then sprites over the finished picture. The depth test stays on,
// so solid things hide them, but they write no depth and so do not cut each other off.
void WorldRenderer::TransparentPass(const Lighting& light) {
    glEnable(GL_BLEND);
    // With these factors a colour with alpha 0 is simply added, so additive and ordinary sprites
    // can share one blend state and one draw.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glDepthMask(GL_FALSE);
    for (const Draw& d : transparent_) {
        if (d.tint.a < 0) continue;
        if (const gl::Program* p = UseLit(FeaturesOf(d), light)) DrawOne(*p, d, true, frustum_);
    }
    if (!billboardList_.empty()) {
        std::vector<BillboardVertex> packed;
        packed.reserve(billboardList_.size());
        // Instances are drawn in buffer order, so packing them far to near keeps the blending
        // right within a single call.
        for (const auto& [distance, i] : billboardOrder_) {
            const Billboard& b = billboardList_[i];
            packed.push_back({{b.centre.x, b.centre.y, b.centre.z, b.size},
                              {Byte(b.color.r), Byte(b.color.g), Byte(b.color.b), Byte(b.color.a)},
                              b.additive ? 1.0f : 0.0f,
                              {b.streak.x, b.streak.y, b.streak.z}});
        }
        glBindBuffer(GL_ARRAY_BUFFER, billboards_.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(BillboardVertex)),
                     packed.data(), GL_STREAM_DRAW);
        const gl::Program& p = programs_.billboard;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, eye_.viewProjection.m.data());
        Uniform3(p.Uniform("uRight"), eye_.right);
        Uniform3(p.Uniform("uUp"), eye_.up);
        Uniform3(p.Uniform("uEye"), eye_.position);
        glUniform4f(p.Uniform("uFog"), static_cast<float>(light.fogMode), light.fogStart, light.fogEnd,
                    light.fogDensity);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(billboardVao_.id());
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(packed.size()));
        ++stats_.drawCalls;
        glEnable(GL_CULL_FACE);
    }
    // Blending and depth writes go back to what the next frame's clear and opaque pass expect.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace fw
