// The quadruped's skinned mesh: one lofted trunk from rump to skull, with head, limbs, tail, ears and fur
// as closed lofts set into it. Every ring of a loft carries one skin, blended across the joint it sits at,
// so a pose moves the points that two triangles share together and no seam opens.
#include <algorithm>
#include <cmath>

#include "content/ContentMath.h"
#include "content/MeshBuilder.h"
#include "content/QuadrupedJoints.h"

namespace fw::content {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
using fw::Lerp;

Ring R(Vec3 c, float rx, float ry, Skin skin, float ryLow = -1, float keel = 0, float jag = 0,
       float twist = 0) {
    Ring r{c, rx, ry, skin};
    r.ryLow = ryLow;
    r.keel = keel;
    r.jag = jag;
    r.twist = twist;
    return r;
}

struct Body {
    const QuadrupedBuild& b;
    const QuadrupedPalette& pal;
    Joints j;
    MeshBuilder m;

    // Trunk and neck: rump, waist, ribs, shoulders carrying any hump, the brisket and up the neck into the
    // skull. The back takes the saddle, the underside the belly colour.
    void Trunk() {
        const float len = b.bodyLength, d = b.bodyDepth, w = b.bodyWidth, hr = b.hipScale, hump = b.hump;
        const float y = j.body.y;
        const float zh = -len / 2, rump = d * 0.47f * hr;
        const Vec3 neckDir = (j.head - j.neck).Normalized();
        const float nt = b.neckThickness;
        const float shoulderZ = len / 2;
        const Paint paint = [this, zh, shoulderZ, y, d](Vec3 c, Vec3 n) {
            if (n.y < -0.5f || (n.y < -0.2f && c.y < y - d * 0.25f)) return pal.belly;
            // The saddle fades out toward the rump and the withers, and down the flanks.
            const float along =
                Smooth(zh - 0.1f, zh + 0.15f, c.z) * (1 - Smooth(shoulderZ, shoulderZ + 0.2f, c.z));
            const float top = Smooth(0.35f, 0.8f, n.y);
            return Mix(pal.coat, pal.accent, pal.saddle * along * top);
        };
        std::vector<Ring> rings = {
            R({0, y + d * 0.02f, zh - rump * 0.98f}, w * 0.12f * hr, rump * 0.25f, Only(kHips)),
            R({0, y + d * 0.03f, zh - rump * 0.85f}, w * 0.3f * hr, rump * 0.62f, Only(kHips), rump * 0.55f),
            R({0, y + d * 0.03f, zh - rump * 0.5f}, w * 0.44f * hr, rump * 0.9f, Only(kHips), rump * 0.85f),
            R({0, y + d * 0.03f, zh}, w * 0.5f * hr, rump, Only(kHips), rump * 0.98f, 0.1f),
            R({0, y + d * 0.05f, zh + len * 0.22f}, w * 0.45f, d * 0.44f, Between(kHips, kBody, 0.55f),
              d * 0.27f),
            R({0, y + d * 0.03f + hump * 0.25f, 0}, w * 0.48f, d * 0.46f + hump * 0.3f, Only(kBody),
              d * 0.42f, 0.15f),
            R({0, y + hump * 0.45f, len * 0.28f}, w * 0.53f, d * 0.49f + hump * 0.62f,
              Between(kBody, kChest, 0.6f), d * 0.58f, 0.35f),
            R({0, y + hump * 0.55f, shoulderZ}, w * 0.5f, d * 0.47f + hump * 0.75f, Only(kChest), d * 0.6f,
              0.4f),
            R({0, y + d * 0.08f + hump * 0.4f, shoulderZ + d * 0.22f}, w * 0.4f, d * 0.36f + hump * 0.3f,
              Only(kChest), d * 0.48f, 0.3f),
            R(j.neck - neckDir * (nt * 0.2f), nt * 1.45f, nt * 1.55f, Between(kChest, kNeck, 0.3f),
              nt * 1.7f),
            R(Lerp(j.neck, j.head, 0.5f), nt * 0.9f, nt * 0.95f, Between(kChest, kNeck, 0.85f), nt * 1.05f),
            R(j.head - neckDir * (b.headSize * 0.25f), nt * 0.75f, nt * 0.8f, Between(kNeck, kHead, 0.6f)),
            R(j.head + Vec3{0, 0, b.headLength * 0.05f}, nt * 0.4f, nt * 0.4f, Only(kHead)),
        };
        m.Loft(rings, 10, {1, 0, 0}, paint);
    }

    // The skull, the snout and its nose, the lower jaw apart so that it opens, the eyes and the ears.
    void Head() {
        const float hl = b.headLength, hs = b.headSize, mz = b.muzzle;
        const Vec3 h = j.head;
        const float tipZ = h.z + hl * 0.7f;
        const float stopZ = tipZ - b.snout * hl;
        const float mouthY = h.y - hs * 0.12f;
        // Mask: a pale muzzle and cheeks and brows, and a dark line along the mouth.
        const Paint paint = [this, stopZ, mouthY, hs, h](Vec3 c, Vec3 n) {
            const Color base = n.y < -0.45f ? pal.belly : pal.coat;
            if (c.z > stopZ && c.y < mouthY + hs * 0.04f && std::fabs(n.x) > 0.45f && n.y < 0.2f)
                return pal.nose;
            const bool muzzle = c.z > stopZ - hs * 0.1f && n.y < 0.6f;
            const bool brow =
                c.z > stopZ - hs * 0.4f && c.z < stopZ && c.y > h.y + hs * 0.15f && std::fabs(n.x) > 0.35f;
            const bool cheek = c.z < stopZ && c.y < h.y && std::fabs(n.x) > 0.4f;
            return muzzle || brow || cheek ? Mix(base, pal.face, pal.mask) : base;
        };
        const float tuft = b.tufts > 0 ? 0.22f : 0;
        m.Loft({R(h + Vec3{0, hs * 0.08f, -hl * 0.34f}, hs * 0.25f, hs * 0.25f, Only(kHead)),
                R(h + Vec3{0, hs * 0.1f, -hl * 0.24f}, hs * 0.5f, hs * 0.46f, Only(kHead), hs * 0.4f),
                R(h + Vec3{0, hs * 0.08f, -hl * 0.06f}, hs * 0.6f, hs * 0.5f, Only(kHead), hs * 0.46f, 0.2f,
                  tuft),
                R({h.x, h.y + hs * 0.08f, stopZ - hs * 0.05f}, hs * 0.46f, hs * 0.4f, Only(kHead), hs * 0.36f,
                  0.2f),
                R({h.x, h.y - hs * 0.02f, Lerp(stopZ, tipZ, 0.45f)}, hs * 0.27f * mz, hs * 0.2f, Only(kHead),
                  hs * 0.2f, 0.1f),
                R({h.x, h.y - hs * 0.05f, tipZ - hs * 0.08f}, hs * 0.2f * mz, hs * 0.16f, Only(kHead)),
                R({h.x, h.y - hs * 0.06f, tipZ}, hs * 0.1f * mz, hs * 0.08f, Only(kHead))},
               10, {1, 0, 0}, paint);
        // The nose: a dark button over the tip.
        const Vec3 nose{h.x, h.y - hs * 0.03f, tipZ - hs * 0.03f};
        m.Loft({R(nose + Vec3{0, 0, -hs * 0.1f}, hs * 0.05f, hs * 0.04f, Only(kHead)),
                R(nose, hs * 0.13f * mz, hs * 0.1f, Only(kHead)),
                R(nose + Vec3{0, -hs * 0.01f, hs * 0.06f}, hs * 0.02f, hs * 0.02f, Only(kHead))},
               6, {1, 0, 0}, Solid(pal.nose));
        m.Loft(
            {R(j.jaw + Vec3{0, hs * 0.08f, -hs * 0.15f}, hs * 0.22f, hs * 0.08f, Only(kJaw)),
             R(j.jaw + Vec3{0, 0, hs * 0.05f}, hs * 0.3f, hs * 0.1f, Only(kJaw)),
             R({j.jaw.x, mouthY - hs * 0.06f, Lerp(stopZ, tipZ, 0.5f)}, hs * 0.2f * mz, hs * 0.07f,
               Only(kJaw)),
             R({j.jaw.x, mouthY - hs * 0.03f, tipZ - hs * 0.14f}, hs * 0.12f * mz, hs * 0.04f, Only(kJaw))},
            6, {1, 0, 0},
            [this](Vec3, Vec3 n) { return n.y > 0.6f ? pal.inner : Mix(pal.belly, pal.face, pal.mask); });
        for (int s = 0; s < 2; ++s) {
            const float x = s == 0 ? -1.0f : 1.0f;
            // An eye: a dark almond set into the side of the brow, looking forward and out.
            const Vec3 eye{h.x + x * hs * 0.4f, h.y + hs * 0.2f, stopZ - hs * 0.12f};
            const Vec3 look = Vec3{x * 0.6f, 0.15f, 0.8f}.Normalized();
            m.Loft({R(eye - look * (hs * 0.1f), hs * 0.05f, hs * 0.03f, Only(kHead)),
                    R(eye, hs * 0.12f, hs * 0.07f, Only(kHead)),
                    R(eye + look * (hs * 0.04f), hs * 0.06f, hs * 0.035f, Only(kHead))},
                   6, Vec3{look.z, 0, -look.x} * x, Solid(pal.eye));
            Ear(s, x);
            if (b.tufts > 0) {
                // Cheek tufts sweep back and down from behind the eye.
                const Vec3 at{h.x + x * hs * 0.42f, h.y - hs * 0.08f, h.z - hl * 0.05f};
                Tuft(at, Vec3{x * 0.6f, -0.45f, -0.65f}, b.tufts, hs * 0.12f, Only(kHead), pal.face);
            }
            if (b.tusks > 0) Tusk(x, stopZ, tipZ);
            if (b.antlers > 0) Antler(x);
        }
    }

    void Ear(int s, float x) {
        const float es = b.earSize;
        const Vec3 base = j.ear[s] - Vec3{0, es * 0.15f, 0};
        const Vec3 tip = j.ear[s] + Vec3{x * es * 0.28f, es, -es * 0.18f};
        const int bone = s == 0 ? kEarL : kEarR;
        const Vec3 ear = j.ear[s];
        // The front, facing forward, shows the inner colour; the tip takes the accent.
        const Paint paint = [this, ear, es](Vec3 c, Vec3 n) {
            if (c.y > ear.y + es * 0.7f) return pal.accent;
            return n.z > 0.35f && c.y > ear.y + es * 0.05f ? pal.inner : pal.coat;
        };
        if (b.roundEars)
            m.Loft({R(base, es * 0.42f, es * 0.18f, Only(bone)),
                    R(Lerp(base, tip, 0.55f), es * 0.5f, es * 0.16f, Only(bone)),
                    R(tip, es * 0.16f, es * 0.07f, Only(bone))},
                   6, {1, 0, 0}, paint);
        else
            m.Loft({R(base, es * 0.44f, es * 0.16f, Only(bone)),
                    R(Lerp(base, tip, 0.5f), es * 0.3f, es * 0.1f, Only(bone)), R(tip, 0, 0, Only(bone))},
                   4, {1, 0, 0}, paint);
    }

    // A cone of fur from `at` along `dir`.
    void Tuft(Vec3 at, Vec3 dir, float length, float radius, Skin skin, Color colour) {
        m.Loft({R(at, radius, radius * 0.6f, skin), R(at + dir.Normalized() * length, 0, 0, skin)}, 3,
               {0, 1, 0}, Solid(colour));
    }

    void Tusk(float x, float stopZ, float tipZ) {
        const float hs = b.headSize, t = b.tusks;
        const Vec3 base{j.head.x + x * hs * 0.16f, j.head.y - hs * 0.12f, Lerp(stopZ, tipZ, 0.6f)};
        m.Loft({R(base, t * 0.13f, t * 0.13f, Only(kHead)),
                R(base + Vec3{x * t * 0.3f, t * 0.3f, t * 0.28f}, t * 0.09f, t * 0.09f, Only(kHead)),
                R(base + Vec3{x * t * 0.38f, t * 0.8f, t * 0.14f}, 0, 0, Only(kHead))},
               4, {0, 0, 1}, Solid(pal.horn));
    }

    void Antler(float x) {
        const float a = b.antlers, hs = b.headSize;
        const Vec3 p0 = j.head + Vec3{x * hs * 0.22f, hs * 0.38f, -b.headLength * 0.04f};
        const Vec3 p1 = p0 + Vec3{x * a * 0.28f, a * 0.42f, -a * 0.18f};
        const Vec3 p2 = p1 + Vec3{x * a * 0.12f, a * 0.5f, a * 0.12f};
        const Paint horn = Solid(pal.horn);
        m.Loft({R(p0, 0.028f, 0.028f, Only(kHead)), R(p1, 0.018f, 0.018f, Only(kHead)),
                R(p2, 0, 0, Only(kHead))},
               4, {0, 0, 1}, horn);
        for (float f : {0.3f, 0.7f, 1.0f}) {
            const Vec3 from = Lerp(p0, p1, std::min(f, 1.0f)) + (f >= 1 ? (p2 - p1) * 0.3f : Vec3{});
            m.Loft({R(from, 0.014f, 0.014f, Only(kHead)),
                    R(from + Vec3{x * a * 0.06f, a * 0.28f, a * (0.3f - 0.15f * f)}, 0, 0, Only(kHead))},
                   4, {1, 0, 0}, horn);
        }
    }

    // A collar of fur round the neck's root, standing out in tufts and hanging under the throat.
    void Ruff() {
        if (b.ruff <= 0) return;
        const Vec3 dir = (j.head - j.neck).Normalized();
        const float nt = b.neckThickness, out = nt * (1.3f + 0.45f * b.ruff);
        const Color fur = Mix(pal.coat, pal.face, 0.2f * pal.mask);
        const Paint paint = [this, fur](Vec3, Vec3 n) {
            return n.y < -0.4f ? Mix(fur, pal.belly, 0.5f) : fur;
        };
        m.Loft(
            {R(j.neck - dir * (nt * 1.1f), nt * 1.35f, nt * 1.4f, Between(kChest, kNeck, 0.15f), nt * 1.55f),
             R(j.neck - dir * (nt * 0.45f), out * 0.85f, out * 1.05f, Between(kChest, kNeck, 0.3f),
               out * 1.2f, 0, 0.16f),
             R(j.neck, out * 0.8f, out * 0.98f, Between(kChest, kNeck, 0.38f), out * 1.12f, 0, 0.16f, 0.5f),
             R(j.neck + dir * (nt * 0.45f), out * 0.7f, out * 0.82f, Between(kChest, kNeck, 0.5f), out * 0.9f,
               0, 0.14f),
             R(j.neck + dir * (nt * 0.95f), nt * 1.05f, nt * 1.05f, Between(kChest, kNeck, 0.6f), nt * 1.1f)},
            10, {1, 0, 0}, paint);
    }

    // The tail: thin at the root, as bushy as the build says in the middle, the tip in the accent colour.
    void Tail() {
        const float tt = b.tailThickness, bush = b.tailBush;
        const float jag = bush > 1.2f ? 0.14f : 0;
        const Vec3 tip = j.tailTip;
        const float reach = b.tailLength * 0.3f;
        const Paint paint = [this, tip, reach](Vec3 c, Vec3) {
            return Distance(c, tip) < reach ? pal.accent : pal.coat;
        };
        const Vec3 into = (j.tail1 - j.tail2).Normalized();
        m.Loft({R(j.tail1 + into * (tt * 1.5f), tt * 0.9f, tt * 0.9f, Only(kHips)),
                R(j.tail1, tt, tt, Between(kHips, kTail1, 0.6f)),
                R(Lerp(j.tail1, j.tail2, 0.5f), tt * (0.5f + 0.6f * bush), tt * (0.5f + 0.6f * bush),
                  Only(kTail1), -1, 0, jag),
                R(j.tail2, tt * bush, tt * bush, Between(kTail1, kTail2, 0.5f), -1, 0, jag, 0.5f),
                R(Lerp(j.tail2, tip, 0.55f), tt * bush * 0.85f, tt * bush * 0.85f, Only(kTail2), -1, 0, jag),
                R(Lerp(j.tail2, tip, 0.85f), tt * bush * 0.45f, tt * bush * 0.45f, Only(kTail2), -1, 0, jag,
                  0.5f),
                R(tip, 0, 0, Only(kTail2))},
               6, {1, 0, 0}, paint);
    }

    // A crest of bristles along the back, from the neck to the middle of the back.
    void Bristles() {
        if (b.bristles <= 0) return;
        const float d = b.bodyDepth, y = j.body.y;
        for (int k = 0; k < 9; ++k) {
            const float t = static_cast<float>(k) / 8;
            const float z =
                Lerp(Vec3{0, 0, -b.bodyLength * 0.1f}, Vec3{0, 0, b.bodyLength * 0.5f + d * 0.2f}, t).z;
            const float top = y + d * 0.47f + b.hump * (0.2f + 0.6f * t);
            const Skin skin = t < 0.4f ? Between(kBody, kChest, t * 2) : Only(kChest);
            Tuft({0, top - b.bristles * 0.35f, z}, {0, 1, -0.5f},
                 b.bristles * (0.7f + 0.5f * std::sin(3.0f * t)), b.bristles * 0.3f, skin, pal.accent);
        }
    }

    // A leg: the shoulder or haunch set into the trunk, tapering down through elbow or hock to a paw or a
    // hoof standing on the ground.
    void Limb(int leg) {
        const bool front = leg < 2;
        const int up = LegBone(leg, 0), lo = LegBone(leg, 1), ft = LegBone(leg, 2);
        const int parent = front ? kChest : kHips;
        const float lt = b.legThickness, d = b.bodyDepth;
        const float mass = front ? 1.0f : 1.2f;
        const Vec3 top = j.upper[leg] + Vec3{0, d * 0.32f, front ? 0.02f : -0.02f};
        const Vec3 sole = j.sole[leg];
        const float lowerY = j.lower[leg].y;
        const Paint paint = [this, lowerY](Vec3 c, Vec3 n) {
            if (c.y < lowerY) return pal.legs;
            return n.y < -0.4f ? pal.belly : pal.coat;
        };
        // Shoulders and haunches carry the mass, deep from front to back but inside the trunk's width.
        const float half = b.bodyWidth * 0.52f * (front ? 1 : b.hipScale);
        const float topW = std::max(lt * 1.05f, half - std::fabs(j.upper[leg].x)) * mass;
        const float topD = std::max(lt * 2.4f, d * (front ? 0.3f : 0.4f)) * mass;
        const float heel = b.hooves ? 0.0f : lt * 0.35f;
        const float hoofH = b.hooves ? std::max(0.03f, lt * 0.9f) : lt * 0.5f;
        const Vec3 ankle = j.foot[leg];
        std::vector<Ring> rings = {
            R(Lerp(top, j.upper[leg], 0.3f), topW * 0.9f, topD * 0.9f, Only(parent)),
            R(j.upper[leg], topW * 0.95f, topD * 0.8f, Between(parent, up, 0.6f)),
            R(Lerp(j.upper[leg], j.lower[leg], 0.55f), lt * 1.1f * mass, lt * (front ? 1.6f : 2.0f) * mass,
              Only(up), lt * (front ? 1.6f : 1.9f) * mass),
            R(j.lower[leg], lt * 0.95f, lt * 1.1f, Between(up, lo, 0.5f), lt * (front ? 1.4f : 1.2f)),
            R(Lerp(j.lower[leg], ankle, 0.5f), lt * 0.8f, lt * 0.9f, Only(lo), lt * (front ? 0.8f : 1.1f)),
            R(ankle, lt * 0.66f, lt * 0.7f, Between(lo, ft, 0.5f), lt * (front ? 0.72f : 1.05f)),
        };
        // The leg ends inside the paw or above the hoof, the pastern halfway down to it.
        const Vec3 end = sole + Vec3{0, hoofH * (b.hooves ? 1.0f : 0.7f), 0};
        rings.push_back(R(Lerp(ankle, end, 0.5f) + Vec3{0, 0, heel * 0.3f}, lt * 0.6f, lt * 0.64f, Only(ft)));
        if (b.hooves) {
            // A hoof, dark, widening a little to the ground and flat under, on the same loft as the leg.
            const Color hoof = Mix(pal.legs, {0.05f, 0.04f, 0.04f, 1}, 0.7f);
            const float hoofTop = end.y + lt * 0.1f;
            rings.push_back(R(end + Vec3{0, 0, 0.01f}, lt * 0.66f, lt * 0.72f, Only(ft)));
            rings.push_back(R(sole + Vec3{0, 0.003f, lt * 0.2f}, lt * 0.78f, lt * 0.95f, Only(ft)));
            rings.push_back(R(sole + Vec3{0, 0, lt * 0.2f}, lt * 0.74f, lt * 0.9f, Only(ft)));
            m.Loft(rings, 6, {1, 0, 0},
                   [paint, hoof, hoofTop](Vec3 c, Vec3 n) { return c.y < hoofTop ? hoof : paint(c, n); });
        } else {
            rings.push_back(R(end + Vec3{0, 0, -heel * 0.2f}, lt * 0.66f, lt * 0.7f, Only(ft)));
            m.Loft(rings, 6, {1, 0, 0}, paint);
            // The paw: a rounded pad from the heel to the toes, lying along the ground.
            const float pw = lt * 0.95f, ph = hoofH;
            const Vec3 c = sole + Vec3{0, ph * 0.5f, lt * 0.35f};
            m.Loft({R(c + Vec3{0, 0, -lt * 0.95f}, pw * 0.45f, ph * 0.3f, Only(ft)),
                    R(c + Vec3{0, ph * 0.1f, -lt * 0.5f}, pw * 0.9f, ph * 0.5f, Only(ft), ph * 0.5f),
                    R(c + Vec3{0, 0, lt * 0.55f}, pw * 0.95f, ph * 0.45f, Only(ft), ph * 0.5f),
                    R(c + Vec3{0, -ph * 0.1f, lt * 0.95f}, pw * 0.5f, ph * 0.25f, Only(ft))},
                   6, {1, 0, 0}, Solid(pal.legs));
        }
        if (front && b.tufts > 0) {
            // Feathering behind the elbow.
            const Vec3 elbow = j.lower[leg] + Vec3{0, lt * 0.8f, -lt * 1.2f};
            Tuft(elbow, {0, -0.7f, -0.6f}, b.tufts * 0.8f, lt * 0.7f, Between(up, lo, 0.5f), pal.coat);
        }
    }

    static float Smooth(float a, float c, float x) {
        const float t = Clamp01((x - a) / (c - a));
        return t * t * (3 - 2 * t);
    }
};

}  // namespace

MeshData QuadrupedMesh(const QuadrupedBuild& b, const QuadrupedPalette& pal, const Rig& rig) {
    (void)rig;
    Body body{b, pal, JointsOf(b), {}};
    body.Trunk();
    body.Ruff();
    body.Head();
    body.Tail();
    body.Bristles();
    for (int leg = 0; leg < 4; ++leg) body.Limb(leg);
    return body.m.Finish();
}

MeshData SnowOnBack(const MeshData& mesh, float cover) {
    constexpr Color kSnow{0.9f, 0.92f, 0.96f, 1};
    MeshData out = mesh;
    // Flat shaded: each triangle's three vertices carry its face normal.
    for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
        const float up = out.vertices[out.indices[t]].normal.y;
        if (up <= 1 - cover) continue;
        for (int k = 0; k < 3; ++k) {
            MeshVertex& v = out.vertices[out.indices[t + static_cast<std::size_t>(k)]];
            v.color = Mix(v.color, kSnow, 0.85f);
        }
    }
    return out;
}

}  // namespace fw::content
