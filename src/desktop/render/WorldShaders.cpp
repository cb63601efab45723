#include "desktop/render/WorldShaders.h"

namespace fw {
namespace {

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
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;  // metres along the normal: keeps lit faces from shadowing themselves
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    local = skin * local;
    normal = mat3(skin) * normal;
#endif
    vec4 world = aModel * local;
    gl_Position = uViewProjection * world;
#ifndef DEPTH
    vWorld = world.xyz;
    vNormal = mat3(aModel) * normal;
    vColor = aColor;
    vUv = aUv;
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
#endif
})";

constexpr const char* kDepthFs = "void main() {}\n";

constexpr const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uTint;
uniform float uTextured;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // 0: no shadows
uniform float uReceive;       // 1 where this mesh takes shadows
uniform float uGloss;         // 0 matte; toward 1 a sharp sun highlight and the sky mirrored at grazing angles
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec4 uFog;            // mode (0 none, 1 linear, 2 exponential), start, end, density
uniform vec3 uFogColor;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz, range
uniform vec3 uLightColor[4];
out vec4 oColor;

float Lit() {
    if (uShadowTexel <= 0.0 || uReceive <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear comparisons half a texel apart: a 3x3-texel soft edge.
    float d = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
    // Fade out towards the map's edge so its end does not show as a line on the ground.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, sum * 0.25, fade);
}

float FogAmount(float distance) {
    if (uFog.x > 1.5) return 1.0 - exp(-uFog.w * distance);
    if (uFog.x > 0.5) return clamp((distance - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
    return 0.0;
}

void main() {
    vec4 base = vColor * uTint;
    if (uTextured > 0.5) base *= texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, uToSun), 0.0);
    if (sun > 0.0) sun *= Lit();
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * sun;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 to = uLightPosition[i].xyz - vWorld;
        float reach = max(1.0 - length(to) / uLightPosition[i].w, 0.0);
        light += uLightColor[i] * reach * reach * max(dot(n, normalize(to)), 0.0);
    }
    vec3 lit = base.rgb * light;
    if (uGloss > 0.0) {
        // The fog colour is the horizon's: what a glossy surface mirrors toward the eye far off.
        vec3 toEye = normalize(uEye - vWorld);
        float facing = max(dot(n, toEye), 0.0);
        float fresnel = uGloss * pow(1.0 - facing, 4.0);
        float spec = pow(max(dot(n, normalize(toEye + uToSun)), 0.0), mix(16.0, 256.0, uGloss)) * uGloss;
        lit = mix(lit, uFogColor, fresnel) + uSunColor * spec * (sun > 0.0 ? 1.0 : 0.0) * 2.0;
        base.a = mix(base.a, 1.0, fresnel);
    }
    vec3 color = mix(lit, uFogColor, FogAmount(length(vWorld - uEye)));
    oColor = vec4(color * base.a, base.a);  // premultiplied, for the transparent pass's blending
})";

// A triangle that covers the screen, at the far plane.
constexpr const char* kScreenVs = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

constexpr const char* kSkyFs = R"(
in vec2 vNdc;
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
out vec4 oColor;
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
    float h = dir.y;
    vec3 sky = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    // The band around the horizon melts into the fog, where the fogged far ground meets it.
    sky = mix(sky, uFogColor, uHaze * (1.0 - smoothstep(0.0, 0.35, abs(h))));
    float s = dot(dir, uToSun);
    float disc = smoothstep(0.9990, 0.9994, s);
    float halo = pow(max(s, 0.0), 48.0) * 0.35;
    oColor = vec4(sky + uSunColor * (disc * 1.5 + halo) * (1.0 - 0.7 * uHaze), 1.0);
})";

constexpr const char* kBillboardVs = R"(
layout(location = 0) in vec4 aCentre;   // xyz, diameter
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAdditive;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vAdditive;
out vec3 vWorld;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 p = aCentre.xyz + (uRight * c.x + uUp * c.y) * aCentre.w * 0.5;
    vCorner = c;
    vColor = aColor;
    vAdditive = aAdditive;
    vWorld = p;
    gl_Position = uViewProjection * vec4(p, 1.0);
})";

constexpr const char* kBillboardFs = R"(
in vec2 vCorner;
in vec4 vColor;
in float vAdditive;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec4 uFog;
out vec4 oColor;
void main() {
    float r = 1.0 - dot(vCorner, vCorner);
    if (r <= 0.0) discard;
    float a = vColor.a * r * r;
    float far = uFog.x > 1.5 ? exp(-uFog.w * length(vWorld - uEye))
              : uFog.x > 0.5 ? 1.0 - clamp((length(vWorld - uEye) - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0)
              : 1.0;
    a *= far;
    // Premultiplied: an additive particle adds its light and covers nothing.
    oColor = vec4(vColor.rgb * a, vAdditive > 0.5 ? 0.0 : a);
})";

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

bool WorldPrograms::Build(std::string& why) {
    struct Item {
        gl::Program& program;
        const char* vs;
        const char* fs;
        const char* defines;
    } items[] = {
        {lit, kMeshVs, kLitFs, ""},
        {litSkinned, kMeshVs, kLitFs, "#define SKINNED\n"},
        {depth, kMeshVs, kDepthFs, "#define DEPTH\n"},
        {depthSkinned, kMeshVs, kDepthFs, "#define DEPTH\n#define SKINNED\n"},
        {sky, kScreenVs, kSkyFs, ""},
        {billboard, kBillboardVs, kBillboardFs, ""},
        {composite, kScreenVs, kCompositeFs, ""},
    };
    for (Item& item : items) {
        item.program = gl::Program::Build(item.vs, item.fs, why, item.defines);
        if (!item.program) return false;
    }
    for (gl::Program* p : {&lit, &litSkinned}) {
        p->BindSampler("uTexture", kTextureUnit);
        p->BindSampler("uShadowMap", kShadowUnit);
    }
    composite.BindSampler("uTexture", kTextureUnit);
    for (gl::Program* p : {&litSkinned, &depthSkinned}) p->BindBlock("Bones", kBonesBinding);
    return true;
}

}  // namespace fw
