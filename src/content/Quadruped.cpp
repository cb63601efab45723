/*
 * Builds a four-legged animal from a set of proportions: a skeleton, the clips that move it and
 * one skinned mesh. JointsOf turns the proportions into joint positions, and both
 * QuadrupedSkeleton and QuadrupedMesh call it, which is what keeps bones and skin in register. The
 * mesh is a set of closed lofts pushed into one another, not a single welded surface; where parts
 * meet, the first ring is buried in the neighbour and follows its bone. The animal faces +z, its
 * left side is at -x and its soles stand on y = 0.
 */
#include "content/Quadruped.h"

#include <algorithm>
#include <cmath>

#include "content/ContentMath.h"
#include "content/MeshBuilder.h"
#include "content/QuadrupedClips.h"
#include "engine/render/RigPose.h"

namespace fw::content {
namespace {

// Where the joints stand in the rest pose, in mesh space.
struct Joints {
    Vec3 body, hips, chest, neck, head, jaw, ear[2], tail1, tail2, tailTip;
    Vec3 upper[4], lower[4], foot[4], sole[4];  // front left, front right, hind left, hind right
};

// 0 degrees is level, 90 points straight down and a negative angle points up; `zSign` picks
// forward (1) or backward (-1). A neck raised by 30 degrees uses Dir(-30, 1), which is (0, 0.5,
// 0.87).
Vec3 Dir(float pitchDownDeg, float zSign) {
    const float a = pitchDownDeg * kDeg2Rad;
    return {0, -std::sin(a), zSign * std::cos(a)};
}

// Each joint is placed from the one before it, so the order of the statements matters, and
// changing one proportion carries along whatever hangs on it. Lengths are in mesh units, angles in
// degrees.
Joints JointsOf(const QuadrupedBuild& b) {
    Joints j;
    const float lg = b.legLength, len = b.bodyLength, d = b.bodyDepth, w = b.bodyWidth;
    j.body = {0, lg + d * 0.15f, 0};
    j.hips = j.body + Vec3{0, 0, -len / 2};
    j.chest = j.body + Vec3{0, b.hump * 0.5f, len / 2};
    j.neck = j.chest + Vec3{0, d * 0.2f + b.hump * 0.3f, d * 0.2f};
    j.head = j.neck + Dir(-b.neckRaiseDeg, 1) * b.neckLength;
    j.jaw = j.head + Vec3{0, -b.headSize * 0.3f, b.headLength * 0.1f};
    for (int s = 0; s < 2; ++s)
        j.ear[s] = j.head + Vec3{(s == 0 ? -1.0f : 1.0f) * b.headSize * 0.3f, b.headSize * 0.4f,
                                 -b.headLength * 0.12f};
    j.tail1 = j.hips + Vec3{0, d * 0.25f, -w * b.hipScale * 0.55f};
    const Vec3 tailDir = Dir(b.tailDroopDeg, -1);
    j.tail2 = j.tail1 + tailDir * (b.tailLength * 0.5f);
    // The outer half droops 15 degrees more than the inner, so the tail hangs in a curve.
    j.tailTip = j.tail2 + Dir(b.tailDroopDeg + 15, -1) * (b.tailLength * 0.5f);
    for (int leg = 0; leg < 4; ++leg) {
        // Even legs are left (-x) and odd ones right; 0 and 1 are in front. LegBone, the name
        // table in QuadrupedSkeleton and the leg loop in QuadrupedMesh count on the same order.
        const float x = (leg % 2 == 0 ? -1.0f : 1.0f) * w * 0.42f * (leg < 2 ? 1 : b.hipScale);
        if (leg < 2) {
            j.upper[leg] = {x, lg, len / 2 - 0.02f};
            // As shares of the leg length, the front joints stand at heights 1, 0.58 and 0.15. The
            // middle one is set slightly back, so the leg already bends the right way at rest.
            j.lower[leg] = j.upper[leg] + Vec3{0, -0.42f * lg, -0.05f * lg};
            j.foot[leg] = j.lower[leg] + Vec3{0, -0.43f * lg, 0.015f * lg};
            j.sole[leg] = {x, 0, j.foot[leg].z + 0.05f * lg};
        } else {
            j.upper[leg] = {x, lg, -len / 2};
            // The hind joints stand at heights 1, 0.62 and 0.26. The knee is 0.12 forward and the
            // foot joint 0.17 back from it, which gives the hind leg its zigzag.
            j.lower[leg] = j.upper[leg] + Vec3{0, -0.38f * lg, 0.12f * lg};
            j.foot[leg] = j.lower[leg] + Vec3{0, -0.36f * lg, -0.17f * lg};
            j.sole[leg] = {x, 0, j.foot[leg].z + 0.04f * lg};
        }
    }
    return j;
}

// Needs the leg bones numbered without gaps, leg by leg and upper, lower, foot within each: leg 2,
// segment 1 is kFrontLeftUpper + 7.
int LegBone(int leg, int segment) { return kFrontLeftUpper + leg * 3 + segment; }

}  // namespace

// Bones are first written with mesh-space positions, which is how JointsOf supplies them, and
// turned into offsets from their parents at the end.
Rig QuadrupedSkeleton(const QuadrupedBuild& b) {
    const Joints j = JointsOf(b);
    Rig rig;
    auto& bones = rig.skeleton.bones;
    bones.resize(kQuadrupedBones);
    auto set = [&](int bone, const char* name, int parent, Vec3 at) {
        Bone& x = bones[static_cast<std::size_t>(bone)];
        x.name = name;
        x.parent = parent;
        x.position = at;  // world for now; made relative below
    };
    set(kBody, "body", -1, j.body);
    set(kHips, "hips", kBody, j.hips);
    set(kChest, "chest", kBody, j.chest);
    set(kNeck, "neck", kChest, j.neck);
    set(kHead, "head", kNeck, j.head);
    set(kJaw, "jaw", kHead, j.jaw);
    set(kEarL, "ear.L", kHead, j.ear[0]);
    set(kEarR, "ear.R", kHead, j.ear[1]);
    set(kTail1, "tail.1", kHips, j.tail1);
    set(kTail2, "tail.2", kTail1, j.tail2);
    const char* legNames[4][3] = {{"front.L.upper", "front.L.lower", "front.L.foot"},
                                  {"front.R.upper", "front.R.lower", "front.R.foot"},
                                  {"hind.L.upper", "hind.L.lower", "hind.L.foot"},
                                  {"hind.R.upper", "hind.R.lower", "hind.R.foot"}};
    for (int leg = 0; leg < 4; ++leg) {
        set(LegBone(leg, 0), legNames[leg][0], leg < 2 ? kChest : kHips, j.upper[leg]);
        set(LegBone(leg, 1), legNames[leg][1], LegBone(leg, 0), j.lower[leg]);
        set(LegBone(leg, 2), legNames[leg][2], LegBone(leg, 1), j.foot[leg]);
        // The last value runs from the foot joint to the ground contact. With no rotation at rest,
        // the mesh-space difference also holds in the foot bone's own frame.
        rig.legs.push_back({LegBone(leg, 0), LegBone(leg, 1), LegBone(leg, 2), j.sole[leg] - j.foot[leg]});
    }
    rig.lookBones = {kNeck, kHead};
    // Rest rotations are identities, so a bone's offset from its parent is the difference of their joints.
    for (std::size_t i = bones.size(); i-- > 0;) {
        // Walking the indices downward works only while each parent has a lower index than its
        // children. A parent made relative too early would leave its children with wrong offsets.
        if (bones[i].parent >= 0)
            bones[i].position -= bones[static_cast<std::size_t>(bones[i].parent)].position;
    }
    // The loop above ran children before parents, each subtracting its parent's still-world position.
    BindRestPose(rig.skeleton);
    return rig;
}

// Must be given the same build as the skeleton, since the joints are worked out afresh from `b`.
// The skins refer to bones by index, so a renumbered bone changes what the skin follows.
MeshData QuadrupedMesh(const QuadrupedBuild& b, const QuadrupedPalette& pal, const Rig& rig) {
    (void)rig;
    const Joints j = JointsOf(b);
    MeshBuilder m;
    const float lg = b.legLength, len = b.bodyLength, d = b.bodyDepth, w = b.bodyWidth;
    const Color back = Mix(pal.coat, pal.accent, 0.45f);
    // Faces within about 57 degrees of straight down take the belly colour and those within about
    // 37 degrees of straight up the darker or lighter back. The limits work on whole faces, as a
    // triangle has one colour.
    const Paint coat = [&](Vec3, Vec3 n) { return n.y < -0.55f ? pal.belly : n.y > 0.8f ? back : pal.coat; };

    // Trunk, rump to breast; the waist tucked up, the shoulders carrying any hump.
    const float hipR = b.hipScale;
    const float y = j.body.y;
    // The hump lifts a ring's centre and widens its height together, so the back rises while the
    // belly line stays put: at len / 4 the bottom is y + 0.4 hump - (0.52 d + 0.4 hump) = y - 0.52
    // d. Rings between two joints share their bones half and half, which spreads a bend over the
    // trunk.
    m.Loft(
        {{{0, y + d * 0.05f, -len / 2 - w * hipR * 0.55f}, w * 0.25f * hipR, d * 0.28f * hipR, Only(kHips)},
         {{0, y + d * 0.02f, -len / 2 - w * hipR * 0.25f}, w * 0.45f * hipR, d * 0.45f * hipR, Only(kHips)},
         {{0, y, -len / 2 + 0.02f}, w * 0.5f * hipR, d * 0.48f * hipR, Only(kHips)},
         {{0, y + d * 0.06f, -len / 4}, w * 0.46f, d * 0.4f, Between(kHips, kBody, 0.5f)},
         {{0, y + b.hump * 0.15f, 0}, w * 0.5f, d * 0.46f + b.hump * 0.15f, Only(kBody)},
         {{0, y + b.hump * 0.4f, len / 4},
          w * 0.54f,
          d * 0.52f + b.hump * 0.4f,
          Between(kBody, kChest, 0.5f)},
         {{0, y + b.hump * 0.5f, len / 2}, w * 0.52f, d * 0.5f + b.hump * 0.45f, Only(kChest)},
         {{0, y + b.hump * 0.3f + d * 0.05f, len / 2 + d * 0.3f}, w * 0.3f, d * 0.3f, Only(kChest)}},
        8, {1, 0, 0}, coat);

    // Neck, from inside the breast up to the skull.
    const Vec3 neckDir = (j.head - j.neck).Normalized();
    const float nt = b.neckThickness;
    // The first ring lies behind the neck joint and follows the chest alone, so the open seam
    // stays hidden when the neck turns.
    m.Loft({{j.neck - neckDir * (nt * 1.2f), nt * 1.5f, nt * 1.6f, Only(kChest)},
            {j.neck, nt * 1.25f, nt * 1.35f, Between(kChest, kNeck, 0.5f)},
            {(j.neck + j.head) * 0.5f, nt, nt * 1.1f, Only(kNeck)},
            {j.head - neckDir * (b.headSize * 0.2f), nt * 0.9f, nt, Between(kNeck, kHead, 0.6f)}},
           6, {1, 0, 0}, [&](Vec3, Vec3 n) { return n.y < -0.3f ? pal.belly : pal.coat; });

    // Head: skull, brow, snout to the nose; the lower jaw apart so that it opens.
    const float hl = b.headLength, hs = b.headSize;
    const float tipZ = j.head.z + hl * 0.7f;
    // `snout` is the share of the head's length in front of the brow. With 0.4 the brow ring lands
    // 0.3 of the length ahead of the head joint; it must stay under 0.8, or that ring would fall
    // behind the skull ring before it and fold the loft.
    const float snoutZ = tipZ - b.snout * hl;
    const Paint head = [&, tipZ](Vec3 c, Vec3 n) {
        // Tested before the belly colour so that the underside of the nose is nose too. The flat
        // cap at the tip lies at tipZ and passes in any case.
        if (c.z > tipZ - hs * 0.12f) return pal.nose;
        return n.y < -0.5f ? pal.belly : pal.coat;
    };
    const Vec3 h = j.head;
    m.Loft({{h + Vec3{0, hs * 0.05f, -hl * 0.3f}, hs * 0.3f, hs * 0.3f, Only(kHead)},
            {h + Vec3{0, hs * 0.05f, -hl * 0.1f}, hs * 0.5f, hs * 0.48f, Only(kHead)},
            {{h.x, h.y + hs * 0.02f, snoutZ}, hs * 0.42f, hs * 0.36f, Only(kHead)},
            {{h.x, h.y - hs * 0.08f, (snoutZ + tipZ) * 0.5f}, hs * 0.27f, hs * 0.22f, Only(kHead)},
            {{h.x, h.y - hs * 0.12f, tipZ}, hs * 0.18f, hs * 0.15f, Only(kHead)}},
           6, {1, 0, 0}, head);
    // Weighted to the jaw bone alone and starting near its joint, so turning that bone swings the
    // whole piece. It ends a little short of the nose.
    m.Loft({{j.jaw + Vec3{0, 0, -hs * 0.05f}, hs * 0.28f, hs * 0.08f, Only(kJaw)},
            {{j.jaw.x, j.jaw.y - hs * 0.04f, (snoutZ + tipZ) * 0.5f}, hs * 0.2f, hs * 0.07f, Only(kJaw)},
            {{j.jaw.x, j.jaw.y - hs * 0.02f, tipZ - hs * 0.1f}, hs * 0.12f, hs * 0.05f, Only(kJaw)}},
           5, {1, 0, 0}, Solid(pal.belly));
    // Both sides come from one description with x mirrored. The winding needs no care, because the
    // builder turns each face away from the middle of its loft.
    for (int s = 0; s < 2; ++s) {
        const float x = s == 0 ? -1.0f : 1.0f;
        const Vec3 eye{h.x + x * hs * 0.4f, h.y + hs * 0.12f, snoutZ - hs * 0.05f};
        const Vec3 out{x, 0.2f, 0.3f};
        // A small pyramid: its base is sunk about 1 cm into the head so that no gap shows, and its
        // point stands about 2.5 cm out.
        m.Loft({{eye - out * 0.01f, hs * 0.09f, hs * 0.06f, Only(kHead)},
                {eye + out * 0.025f, 0, 0, Only(kHead)}},
               4, {0, 0, 1}, Solid(pal.nose));
        // Ears: flat cones, pointed or round.
        const Vec3 ear = j.ear[s];
        const int bone = s == 0 ? kEarL : kEarR;
        const float es = b.earSize;
        const Vec3 tip = ear + Vec3{x * es * 0.2f, es, -es * 0.15f};
        // The test uses the triangle's centre, not its corners. On a round ear the upper section's
        // centres lie near 2/3 and 5/6 of the height, so they pass the 0.6 limit, while the lower
        // section's at 1/6 and 1/3 do not.
        const Paint earPaint = [&, ear, es](Vec3 c, Vec3) {
            return c.y > ear.y + es * 0.6f ? pal.accent : pal.coat;
        };
        if (b.roundEars)
            m.Loft({{ear, es * 0.45f, es * 0.2f, Only(bone)},
                    {(ear + tip) * 0.5f, es * 0.5f, es * 0.18f, Only(bone)},
                    {tip, es * 0.15f, es * 0.08f, Only(bone)}},
                   5, {1, 0, 0}, earPaint);
        else
            m.Loft({{ear, es * 0.42f, es * 0.18f, Only(bone)}, {tip, 0, 0, Only(bone)}}, 4, {1, 0, 0},
                   earPaint);
        // Zero means no tusks. Otherwise the value scales the whole curve, which sweeps outward
        // and ends 0.8 of it above the base.
        if (b.tusks > 0) {
            const Vec3 base{h.x + x * hs * 0.2f, h.y - hs * 0.12f, (snoutZ + tipZ) * 0.5f + hs * 0.1f};
            const float t = b.tusks;
            m.Loft({{base, t * 0.14f, t * 0.14f, Only(kHead)},
                    {base + Vec3{x * t * 0.25f, t * 0.35f, t * 0.25f}, t * 0.1f, t * 0.1f, Only(kHead)},
                    {base + Vec3{x * t * 0.35f, t * 0.8f, t * 0.15f}, 0, 0, Only(kHead)}},
                   4, {0, 0, 1}, Solid(pal.horn));
        }
        // Zero means no antlers. The main beam bends once at p1 and rises 0.45 + 0.45 = 0.9 of the
        // size above the skull.
        if (b.antlers > 0) {
            const float a = b.antlers;
            const Vec3 p0 = h + Vec3{x * hs * 0.22f, hs * 0.4f, -hl * 0.02f};
            const Vec3 p1 = p0 + Vec3{x * a * 0.3f, a * 0.45f, -a * 0.15f};
            const Vec3 p2 = p1 + Vec3{x * a * 0.15f, a * 0.45f, a * 0.1f};
            const Paint horn = Solid(pal.horn);
            m.Loft({{p0, 0.025f, 0.025f, Only(kHead)},
                    {p1, 0.018f, 0.018f, Only(kHead)},
                    {p2, 0, 0, Only(kHead)}},
                   4, {0, 0, 1}, horn);
            // Two tines a side, one low on the beam and one at its bend, each leaning forward from
            // the beam and closing to a point.
            for (float f : {0.35f, 1.0f}) {
                const Vec3 from = Lerp(p0, p1, f);
                m.Loft({{from, 0.014f, 0.014f, Only(kHead)},
                        {from + Vec3{x * a * 0.05f, a * 0.3f, a * 0.22f}, 0, 0, Only(kHead)}},
                       4, {1, 0, 0}, horn);
            }
        }
    }

    // Tail: thickest in the middle (a wolf's brush), the tip in the accent colour.
    const float tt = b.tailThickness;
    m.Loft({{j.tail1 + (j.tail1 - j.tail2).Normalized() * tt, tt * 0.8f, tt * 0.8f, Only(kHips)},
            {j.tail1, tt, tt, Between(kHips, kTail1, 0.7f)},
            {(j.tail1 + j.tail2) * 0.5f, tt * 1.2f, tt * 1.2f, Only(kTail1)},
            {j.tail2, tt * 1.15f, tt * 1.15f, Between(kTail1, kTail2, 0.6f)},
            {(j.tail2 + j.tailTip) * 0.5f, tt * 0.8f, tt * 0.8f, Only(kTail2)},
            {j.tailTip, 0, 0, Only(kTail2)}},
           5, {1, 0, 0}, [&, j](Vec3 c, Vec3) {
               // Only the last section is within reach. It starts a quarter of the tail's length
               // from the tip, with centres about 0.17 away; the section before has its centres at
               // about 0.33 and 0.42, beyond the 0.3 limit.
               return Distance(c, j.tailTip) < b.tailLength * 0.3f ? pal.accent : pal.coat;
           });

    // Legs: from inside the trunk down to a paw or hoof flat on the ground.
    const float lt = b.legThickness;
    for (int leg = 0; leg < 4; ++leg) {
        const int up = LegBone(leg, 0), lo = LegBone(leg, 1), ft = LegBone(leg, 2);
        const int parent = leg < 2 ? kChest : kHips;
        const float thick = leg < 2 ? 1.0f : 1.15f;
        // Raised into the trunk and tied to the chest or hips, so the top of the leg stays covered
        // while the leg swings below it.
        const Vec3 top = j.upper[leg] + Vec3{0, d * 0.3f, 0};
        const Vec3 sole = j.sole[leg];
        const float lowerY = j.lower[leg].y;
        // Thickness of the paw, a third of the leg's or nearly so, but at least 12 mm: a leg of
        // 0.03 would give 0.009 and gets 0.012 instead.
        const float pad = std::max(0.012f, lt * 0.3f);
        const Paint legPaint = [&, lowerY](Vec3 c, Vec3 n) {
            if (c.y < lowerY) return pal.legs;
            return n.y < -0.5f ? pal.belly : pal.coat;
        };
        // The loft runs downward, so with `side` along x the second radius of a ring is its depth
        // from front to back. The ring above the paw is lifted by 1.5 pads, which keeps it over
        // the last ring, at one pad, however short the leg is.
        m.Loft({{top, lt * 1.9f * thick, lt * 2.2f * thick, Only(parent)},
                {j.upper[leg], lt * 1.6f * thick, lt * 1.9f * thick, Between(parent, up, 0.6f)},
                {Lerp(j.upper[leg], j.lower[leg], 0.5f), lt * 1.2f * thick, lt * 1.4f * thick, Only(up)},
                {j.lower[leg], lt * thick, lt * thick, Between(up, lo, 0.5f)},
                {Lerp(j.lower[leg], j.foot[leg], 0.5f), lt * 0.8f, lt * 0.8f, Only(lo)},
                {j.foot[leg], lt * 0.75f, lt * 0.75f, Between(lo, ft, 0.5f)},
                {Lerp(j.foot[leg], sole, 0.6f) + Vec3{0, pad * 1.5f, 0}, lt * 0.85f, lt * 0.8f, Only(ft)},
                {sole + Vec3{0, pad, 0}, lt * 0.95f, lt * 1.0f, Only(ft)}},
               6, {1, 0, 0}, legPaint);
        // The paw or hoof: an upright puck standing on the ground, under the last ring.
        m.Loft({{sole + Vec3{0, pad, 0}, lt * 0.95f, lt * 1.05f, Only(ft)},
                {sole, lt * 0.95f, lt * 1.05f, Only(ft)}},
               6, {1, 0, 0}, Solid(pal.legs));
    }
    (void)lg;
    return m.Finish();
}

// The skeleton has to come first, as both the clips and the mesh are made for it. Rig and mesh end
// up behind shared pointers, so several animals of one design can use the same pair.
QuadrupedModel BuildQuadruped(const QuadrupedDesign& design) {
    auto rig = std::make_shared<Rig>(QuadrupedSkeleton(design.build));
    rig->clips = QuadrupedClips(*rig, design);
    auto mesh = std::make_shared<MeshData>(QuadrupedMesh(design.build, design.palette, *rig));
    return {mesh, rig};
}

}  // namespace fw::content
