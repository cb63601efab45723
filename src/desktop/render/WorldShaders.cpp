/*
 * Holds the GLSL text of the world's passes and turns it into programs. The fixed ones (depth,
 * sky, billboards, composite) are compiled together up front, and one refusal fails the whole
 * build; the lit mesh programs are compiled one by one, the first time a mix of features is asked
 * for, and kept under that mix. The depth and lit programs share one vertex source, so a change to
 * how a mesh is placed or skinned reaches its shadow and its picture alike. Text defined ahead of
 * the source picks what each variant contains, and texture units and the bone block are tied to
 * their slots once, right after a build.
 */
#include "desktop/render/WorldShaders.h"

#include <utility>

#include "engine/Log.h"

namespace fw {
namespace {

// The world's meshes are low-poly and mostly flat-shaded, so all of their light but the sun's shadow and
// water's highlight is worked out per vertex: a software rasteriser pays per pixel for every input and
// every operation of the fragment program, and per vertex far less. What a mesh does not use is left out
// at compile time (SHADOWS, TEXTURED, GLOSSY, FADED): such a rasteriser runs both sides of
// a branch, even one a uniform decides, and a program that may discard a pixel tests its depth only
// after running.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat4 aModel;
uniform mat4 uViewProjection;
#ifdef SKINNED
layout(std140) uniform Bones { mat4 uBones[64]; };
#endif
#ifndef DEPTH
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec4 uFog;            // mode (0 none, 1 linear, 2 exponential), start, end, density
out vec4 vAmbient;            // the colour lit by all but the sun, and the alpha
out vec3 vSun;                // the colour lit by the sun, where it is not in shadow
out float vFog;
#ifdef FADED
out float vVisible;           // 1 solid .. 0 gone: a copy faded out of the view, dithered
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;  // metres along the normal: keeps lit faces from shadowing themselves
out vec3 vShadow;             // the sun's view is orthographic: no division
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef GLOSSY
out vec3 vWorld;
out vec3 vNormal;
out float vDepth;             // water's depth (its mesh's uv.x), which draws the shore line
#endif
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    vec4 w = aWeights / max(dot(aWeights, vec4(1.0)), 0.001);  // bytes need not sum to exactly one
    mat4 skin = uBones[int(aJoints.x)] * w.x + uBones[int(aJoints.y)] * w.y + uBones[int(aJoints.z)] * w.z +
                uBones[int(aJoints.w)] * w.w;
    local = skin * local;
    normal = mat3(skin) * normal;
#endif
    // A faded copy carries its fade in the model matrix's bottom row, which is otherwise 0.
    mat4 model = aModel;
    float faded = model[0][3];
    model[0][3] = 0.0;
    vec4 world = model * local;
    gl_Position = uViewProjection * world;
#ifndef DEPTH
#ifdef FADED
    vVisible = 1.0 - faded;
#endif
    vec3 n = normalize(mat3(model) * normal);
    vec4 base = aColor * uTint;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vAmbient = vec4(base.rgb * light, base.a);
    vSun = base.rgb * uSunColor * max(dot(n, uToSun), 0.0);
#ifdef SHADOWS
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef GLOSSY
    vWorld = world.xyz;
    vNormal = n;
    vDepth = aUv.x;
#endif
    float d = length(world.xyz - uEye);
    vFog = uFog.x > 1.5 ? 1.0 - exp(-uFog.w * d)
         : uFog.x > 0.5 ? clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0)
         : 0.0;
#endif
})";

// Writes no colour: the depth comes from the rasteriser alone. Nothing is discarded here either,
// so a mesh drawn with it leaves its full outline in the depth map, whatever its texture's alpha
// or a copy's fade.
constexpr const char* kDepthFs = "void main() {}\n";

constexpr const char* kLitFs = R"(
in vec4 vAmbient;
in vec3 vSun;
in float vFog;
uniform vec3 uFogColor;
#ifdef FADED
in float vVisible;
// A 4x4 ordered dither: a faded copy keeps that share of its pixels, so it needs no sorting.
const float kDither[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0,
                                    13.0, 5.0);
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef GLOSSY
in vec3 vWorld;
in vec3 vNormal;
in float vDepth;
uniform float uTime;          // seconds: ripples move over water
uniform float uGloss;         // towards 1 a sharper sun highlight and more sky at grazing angles
uniform vec3 uEye;
uniform vec3 uSkyColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
#endif
out vec4 oColor;

void main() {
#ifdef FADED
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if (vVisible * 16.0 < kDither[cell.y * 4 + cell.x] + 0.5) discard;
#endif
    float lit = 1.0;
#ifdef SHADOWS
    // One filtered comparison (2x2 texels); lit beyond the map, fading out towards its edge so that its
    // end does not show on the ground (per pixel: a large triangle's corners may all lie outside it).
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float inside = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(vShadow.z, 1.0);
    lit = mix(1.0, texture(uShadowMap, vShadow), inside);
#endif
    vec3 color = vAmbient.rgb + vSun * lit;
    float alpha = vAmbient.a;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    color *= t.rgb;
    alpha *= t.a;
#endif
#ifdef GLOSSY
    // Two crossing trains of ripples tip the normal.
    vec2 q = vWorld.xz;
    vec3 n = normalize(vNormal + 0.07 * vec3(sin(dot(q, vec2(1.5, 0.7)) + uTime * 1.4), 0.0,
                                             sin(dot(q, vec2(-0.5, 1.9)) - uTime * 1.8)));
    vec3 v = normalize(uEye - vWorld);
    float grazing = 1.0 - max(dot(n, v), 0.0);
    grazing *= grazing;
    color = mix(color, uSkyColor, uGloss * grazing * grazing * grazing);
    float h = max(dot(n, normalize(uToSun + v)), 0.0);
    color += uSunColor * (pow(h, mix(24.0, 400.0, uGloss)) * uGloss * max(dot(n, uToSun), 0.0) * lit * 2.0);
    // A pale line of foam where the water runs out at the shore.
    float foam = (1.0 - smoothstep(0.0, 0.14, vDepth)) * 0.85;
    color = mix(color, uSkyColor * 1.1, foam);
    alpha = mix(alpha, 0.95, foam);
#endif
    color = mix(color, uFogColor, vFog);
    oColor = vec4(color * alpha, alpha);  // premultiplied, for the transparent pass's blending
})";

// A triangle that covers the screen, at the far plane.
constexpr const char* kScreenVs = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

// The sky is a grid over the screen whose colour (gradient, haze, the sun's halo) is worked out per
// corner; only the sun's small disc is a pixel's own, and only while the sun is in view (SUN).
constexpr const char* kSkyVs = R"(
uniform vec3 uForward;   // the eye's axes, right and up scaled by the half extents of the view at depth 1
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uHaze;     // how far the fog has gone at the far plane, 0..1
out vec3 vSky;
out vec3 vDir;
const int kColumns = SKY_COLUMNS;
const int kRows = SKY_ROWS;
void main() {
    int cell = gl_VertexID / 6;
    int k = gl_VertexID - cell * 6;  // two triangles a cell: 0 1 2, 0 2 5 of corners 0 1 2 (4) 5
    vec2 corner = vec2(k == 1 || k == 2 || k == 4 ? 1.0 : 0.0, k == 2 || k == 4 || k == 5 ? 1.0 : 0.0);
    vec2 ndc = (vec2(float(cell - (cell / kColumns) * kColumns), float(cell / kColumns)) + corner) /
               vec2(float(kColumns), float(kRows)) * 2.0 - 1.0;
    vDir = uForward + uRight * ndc.x + uUp * ndc.y;
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 sky = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    // The band around the horizon melts into the fog, where the fogged far ground meets it.
    sky = mix(sky, uFogColor, uHaze * (1.0 - smoothstep(0.0, 0.35, abs(h))));
    float s = max(dot(dir, uToSun), 0.0);
    float halo = pow(s, 48.0) * 0.35;
    vSky = sky + uSunColor * halo * (1.0 - 0.7 * uHaze);
    gl_Position = vec4(ndc, 1.0, 1.0);
})";

constexpr const char* kSkyFs = R"(
in vec3 vSky;
in vec3 vDir;
#ifdef SUN
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uHaze;
#endif
out vec4 oColor;
void main() {
    vec3 sky = vSky;
#ifdef SUN
    float disc = smoothstep(0.9990, 0.9994, dot(normalize(vDir), uToSun));
    sky += uSunColor * (disc * 1.5 * (1.0 - 0.7 * uHaze));
#endif
    oColor = vec4(sky, 1.0);
})";

// A sprite is small: its fog is worked out per corner, and a pixel outside its disc adds nothing
// rather than being discarded.
constexpr const char* kBillboardVs = R"(
layout(location = 0) in vec4 aCentre;   // xyz, diameter
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAdditive;
layout(location = 3) in vec3 aStreak;   // a streak (rain) from its tail to its head, or none
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
uniform vec4 uFog;
out vec2 vCorner;
out vec4 vColor;     // premultiplied, the fog's fading in its alpha, what it covers in a
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 p = aCentre.xyz + (uRight * c.x + uUp * c.y) * aCentre.w * 0.5;
    vec2 corner = c;
    float fade = 1.0;
    if (dot(aStreak, aStreak) > 0.0) {
        // Along the streak, as wide across it as the eye sees, soft to its sides, fading to its tail.
        vec3 across = normalize(cross(aStreak, aCentre.xyz - uEye));
        p = aCentre.xyz + across * (c.x * aCentre.w * 0.5) + aStreak * (c.y * 0.5);
        corner = vec2(c.x, 0.0);
        fade = 0.625 + 0.375 * c.y;
    }
    float d = length(p - uEye);
    float far = uFog.x > 1.5 ? exp(-uFog.w * d)
              : uFog.x > 0.5 ? 1.0 - clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0)
              : 1.0;
    float a = aColor.a * far * fade;
    vCorner = corner;
    // Premultiplied: an additive particle adds its light and covers nothing.
    vColor = vec4(aColor.rgb * a, aAdditive > 0.5 ? 0.0 : a);
    gl_Position = uViewProjection * vec4(p, 1.0);
})";

// The falloff is the square of one minus the squared distance from the centre: 1 in the middle,
// 0.5625 halfway out, 0 at the rim and in the quad's corners, where the max stops a negative value
// from being squared into light. It scales all four channels because the colour is premultiplied.
// A streak passes 0 for the corner's y, so it softens only across its width.
constexpr const char* kBillboardFs = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = max(1.0 - dot(vCorner, vCorner), 0.0);
    oColor = vColor * (r * r);
})";

// The covering triangle reaches past the screen, but the clipped part never shows, so uv stays
// within 0..1. Texture rows count from the bottom in GL; with the flip, a height of 0.25 reads
// 0.75. Alpha passes through untouched, leaving the blending to the caller's state.
constexpr const char* kCompositeFs = R"(
in vec2 vNdc;
uniform sampler2D uTexture;
uniform float uFlipY;    // 1 for pictures stored top row first
out vec4 oColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    if (uFlipY > 0.5) uv.y = 1.0 - uv.y;
    oColor = texture(uTexture, uv);
})";

}  // namespace

// Stops at the first program refused, leaving the reason in `why`. Those earlier in the list are
// then already built but have no sampler or block bound, so nothing here should be drawn with
// after a false. Lit variants are not tried here: a fault in kLitFs shows only when Lit is first
// called.
bool WorldPrograms::Build(std::string& why) {
    // The sky has no vertex buffer: kSkyVs finds its cell from gl_VertexID, so a draw must send
    // kSkyColumns × kSkyRows × 6 vertices. With 16 columns, vertex 100 would be corner 4 of cell
    // 16, the first cell of the second row.
    const std::string skyGrid = "#define SKY_COLUMNS " + std::to_string(kSkyColumns) + "\n#define SKY_ROWS " +
                                std::to_string(kSkyRows) + "\n";
    // Only the fragment stage looks at SUN. The halo is in the vertex stage, so both sky programs
    // show it and switching between them changes nothing but the disc.
    const std::string skySun = skyGrid + "#define SUN\n";
    // The references write straight into the members, while the define pointers borrow from
    // skyGrid and skySun, which must outlive the loop. Each define ends in a newline, since a
    // directive runs to the end of its line and would swallow whatever followed.
    struct Item {
        gl::Program& program;
        const char* vs;
        const char* fs;
        const char* defines;
    } items[] = {
        {depth, kMeshVs, kDepthFs, "#define DEPTH\n"},
        {depthSkinned, kMeshVs, kDepthFs, "#define DEPTH\n#define SKINNED\n"},
        {sky, kSkyVs, kSkyFs, skySun.c_str()},
        {skyNoSun, kSkyVs, kSkyFs, skyGrid.c_str()},
        {billboard, kBillboardVs, kBillboardFs, ""},
        {composite, kScreenVs, kCompositeFs, ""},
    };
    for (Item& item : items) {
        item.program = gl::Program::Build(item.vs, item.fs, why, item.defines);
        if (!item.program) return false;
    }
    composite.BindSampler("uTexture", kTextureUnit);
    // Of the programs built here only this one has the bone block, 64 matrices or 4096 bytes in
    // std140 layout. The buffer bound at kBonesBinding must be at least that large, even for a
    // skeleton with fewer bones.
    depthSkinned.BindBlock("Bones", kBonesBinding);
    return true;
}

// Returns the program for exactly this mask, or null when it was refused; the entry stays owned by
// lit_. A new mix is compiled on the spot, so the frame that first needs it bears the cost. The
// whole mask is the key: a bit outside the table below would compile the same source again under
// another entry.
WorldPrograms::LitEntry* WorldPrograms::Lit(unsigned features) {
    auto it = lit_.find(features);
    // A refused mix keeps its entry with an empty program, so later calls get null at once instead
    // of compiling and logging again every frame.
    if (it != lit_.end()) return it->second.program ? &it->second : nullptr;
    std::string defines;
    // The names must match the #ifdefs in kMeshVs and kLitFs letter for letter: a misspelt one
    // would compile without complaint and merely lack its feature.
    const std::pair<unsigned, const char*> names[] = {{kSkinned, "SKINNED"},
                                                      {kShadows, "SHADOWS"},
                                                      {kTextured, "TEXTURED"},
                                                      {kGlossy, "GLOSSY"},
                                                      {kFaded, "FADED"}};
    // kSkinned | kTextured gives "#define SKINNED" and "#define TEXTURED", a line each; a mask of
    // 0 gives no text, and so the plain program with sun, ambient light and fog.
    for (const auto& [bit, name] : names)
        if (features & bit) defines += std::string("#define ") + name + "\n";
    std::string why;
    // The entry is made before the build, so that a failure is remembered too.
    LitEntry& e = lit_[features];
    e.program = gl::Program::Build(kMeshVs, kLitFs, why, defines);
    if (!e.program) {
        // The reason goes to the log only; the caller sees just the null and has to do without
        // this program.
        Log::Error("a world shader was refused (" + defines + "): " + why);
        return nullptr;
    }
    // Bound whatever the mask, though a variant without TEXTURED, SHADOWS or SKINNED lacks the
    // matching name, so these calls have to put up with an absent one. The two samplers need
    // different units: GL refuses a draw in which a plain and a shadow sampler share one, as they
    // would at their default of 0.
    e.program.BindSampler("uTexture", kTextureUnit);
    e.program.BindSampler("uShadowMap", kShadowUnit);
    e.program.BindBlock("Bones", kBonesBinding);
    return &e;
}

}  // namespace fw
