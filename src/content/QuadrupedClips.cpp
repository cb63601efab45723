#include "content/QuadrupedClips.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/RigPose.h"

namespace fw::content {
namespace {

constexpr float kTau = 2 * kPi;

// Eases from 0 at a to 1 at b, flat outside them: a quarter of the way gives 0.156, halfway 0.5.
// The edges must differ, as their distance is the divisor.
float Smooth(float a, float b, float x) {
    const float t = Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
// Rises over [a, b], holds, falls over [c, d].
float Bump(float a, float b, float c, float d, float x) { return Smooth(a, b, x) * (1 - Smooth(c, d, x)); }

// Multiplying on the right turns the bone about its own axes as earlier turns left them, so the
// order of calls on one bone matters.
void Turn(LocalPose& p, int bone, Vec3 axis, float deg) {
    auto& r = p.rotation[static_cast<std::size_t>(bone)];
    r = r * Quat::AngleAxis(deg, axis);
}
void Pitch(LocalPose& p, int bone, float deg) { Turn(p, bone, {1, 0, 0}, deg); }  // + tips the front down
void Yaw(LocalPose& p, int bone, float deg) { Turn(p, bone, {0, 1, 0}, deg); }    // + turns toward +x
void Roll(LocalPose& p, int bone, float deg) { Turn(p, bone, {0, 0, 1}, deg); }   // + lifts the +x side
void Move(LocalPose& p, int bone, Vec3 by) { p.position[static_cast<std::size_t>(bone)] += by; }

struct Setup {
    const Rig& rig;
    const QuadrupedDesign& design;
    float lg;  // leg length
    Vec3 sole[4];
};

// Sets each listed foot's sole on `targets` (mesh space), the foot keeping its turn.
void Plant(const Setup& s, LocalPose& pose, const Vec3* targets, int from = 0, int to = 4) {
    for (int i = from; i < to; ++i) {
        const Leg& leg = s.rig.legs[static_cast<std::size_t>(i)];
        const BoneFrames f = BoneWorldFrames(s.rig.skeleton, pose);
        // The solver is given a place for the foot joint, not the sole, so the sole's offset,
        // turned as the foot is now, is taken off the target.
        const Vec3 sole = f.rotation[static_cast<std::size_t>(leg.foot)] * leg.sole;
        ReachWithLeg(s.rig.skeleton, leg, pose, targets[i] - sole);
    }
}

using PoseAt = std::function<void(float phase, LocalPose&)>;

// Keys `keys` + 1 evenly spaced poses; a looping clip's last key is its first, so it joins seamlessly.
ClipData Keyed(const Setup& s, const char* name, float length, bool loop, int keys, const PoseAt& at) {
    const Skeleton& sk = s.rig.skeleton;
    std::vector<LocalPose> poses;
    for (int k = 0; k <= keys; ++k) {
        LocalPose p = RestPose(sk);
        at(static_cast<float>(k) / static_cast<float>(keys), p);
        poses.push_back(p);
    }
    // Rounding makes sin and cos at phase 1 differ slightly from phase 0. A looping function must
    // still finish whole cycles, or the jump is squeezed into the last step.
    if (loop) poses.back() = poses.front();
    ClipData clip{name, length, loop, {}};
    for (std::size_t b = 0; b < sk.bones.size(); ++b) {
        bool moves = false;
        for (const LocalPose& p : poses)
            moves =
                moves || !(p.position[b] == sk.bones[b].position) || !(p.rotation[b] == sk.bones[b].rotation);
        if (!moves) continue;
        BoneTrack track{static_cast<int>(b), {}};
        for (int k = 0; k <= keys; ++k) {
            const auto& p = poses[static_cast<std::size_t>(k)];
            track.keys.push_back(
                {length * static_cast<float>(k) / static_cast<float>(keys), p.position[b], p.rotation[b]});
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

struct GaitShape {
    float stance;  // share of the cycle a foot is down
    float sweep;   // of the leg length: how far a foot travels under the body
    float lift;    // of the leg length
    float bob;     // metres
    int bobsPerCycle;
    float pitchDeg;  // body rocking
    float flexDeg;   // spine bending, hips against chest
    float offset[4];
    float streamDeg = 0;  // the tail lifted and the ears laid back  // phase of each leg: front left, front
                          // right, hind left, hind right
};

void GaitPose(const Setup& s, const GaitShape& g, float p, LocalPose& pose) {
    const float wave = std::sin(kTau * p);
    Move(pose, kBody, {0, -g.bob * 0.5f * (1 - std::cos(kTau * static_cast<float>(g.bobsPerCycle) * p)), 0});
    Pitch(pose, kBody, g.pitchDeg * wave);
    Pitch(pose, kHips, g.flexDeg * wave);
    Pitch(pose, kChest, -g.flexDeg * wave);
    Pitch(pose, kNeck, -g.pitchDeg * wave * 0.8f + 2 * std::sin(kTau * 2 * p));
    Yaw(pose, kTail1, 8 * wave);
    // At speed the tail streams out level and the ears lie back; both swing a beat behind the body.
    Pitch(pose, kTail1, -g.streamDeg - g.pitchDeg * 0.5f * std::cos(kTau * p));
    Pitch(pose, kTail2, -g.pitchDeg * 0.6f * std::cos(kTau * p - 0.8f));
    Yaw(pose, kTail2, 10 * std::sin(kTau * p - 1));
    for (int ear : {kEarL, kEarR}) Pitch(pose, ear, -g.streamDeg * 0.9f + 4 * std::sin(kTau * 2 * p - 1));
    Vec3 targets[4];
    const float sweep = g.sweep * s.lg, lift = g.lift * s.lg;
    for (int i = 0; i < 4; ++i) {
        float q = p + g.offset[i];
        q -= std::floor(q);
        float z, y = 0, flex = 0;
        if (q < g.stance) {
            z = sweep * (0.5f - q / g.stance);
        } else {
            const float u = (q - g.stance) / (1 - g.stance);
            z = sweep * (-0.5f + Smooth(0, 1, u));
            y = lift * std::sin(kPi * u);
            flex = std::sin(kPi * u) * (i < 2 ? 50.0f : -25.0f);
        }
        Pitch(pose, kFrontLeftFoot + 3 * i, flex);
        targets[i] = s.sole[i] + Vec3{0, y, z};
    }
    Plant(s, pose, targets);
}

GaitShape WalkShape() { return {0.62f, 0.75f, 0.14f, 0.02f, 2, 1.5f, 3, {0.25f, 0.75f, 0, 0.5f}, 0}; }
GaitShape RunShape(bool trot) {
    if (trot) return {0.42f, 0.9f, 0.22f, 0.04f, 2, 2, 4, {0.5f, 0, 0, 0.5f}, 12};
    return {0.36f, 1.05f, 0.3f, 0.07f, 1, 6, 12, {0.5f, 0.6f, 0, 0.1f}, 25};
}
float StrideLength(const GaitShape& g, float lg) { return g.sweep * lg / g.stance; }

ClipData Idle(const Setup& s) {
    return Keyed(s, "Idle", 3, true, 24, [&](float p, LocalPose& pose) {
        const float w = std::sin(kTau * p);
        // Breathing: the chest lifts and the ribs swell twice a loop.
        const float breath = std::sin(kTau * 2 * p);
        Move(pose, kChest, {0, 0.012f * s.lg * breath, 0.006f * s.lg * breath});
        Pitch(pose, kChest, -1.2f * breath);
        Pitch(pose, kNeck, 1.2f * breath);
        Yaw(pose, kNeck, 9 * w);
        Pitch(pose, kHead, 4 * std::sin(kTau * 2 * p + 0.5f));
        Yaw(pose, kTail1, 7 * w);
        Yaw(pose, kTail2, 11 * std::sin(kTau * p - 0.8f));
        const float twitch = std::pow(std::max(0.0f, std::sin(kTau * 3 * p)), 6.0f);
        Pitch(pose, kEarL, -18 * twitch);
        Plant(s, pose, s.sole);
    });
}

ClipData Attack(const Setup& s, const char* name, float length) {
    return Keyed(s, name, length, false, 20, [&](float p, LocalPose& pose) {
        // The crouch fades over the same span, 0.35 to 0.5, in which the lunge grows, so their sum
        // stays 1 and the ears stay flat. The jaw shuts between 0.5 and 0.56, while the lunge is
        // at its farthest.
        const float crouch = Bump(0, 0.35f, 0.35f, 0.5f, p);
        const float lunge = Bump(0.35f, 0.5f, 0.62f, 1, p);
        const float jaw = Bump(0.28f, 0.42f, 0.5f, 0.56f, p);
        Move(pose, kBody,
             {0, s.lg * (-0.12f * crouch + 0.03f * lunge), s.lg * (-0.1f * crouch + 0.3f * lunge)});
        Pitch(pose, kBody, 5 * crouch - 7 * lunge);
        Pitch(pose, kNeck, 18 * crouch - 14 * lunge);
        Pitch(pose, kHead, 8 * lunge);
        Pitch(pose, kJaw, 38 * jaw);
        Pitch(pose, kEarL, -35 * (crouch + lunge));
        Pitch(pose, kEarR, -35 * (crouch + lunge));
        Pitch(pose, kTail1, 15 * crouch + 25 * lunge);
        Vec3 t[4] = {s.sole[0], s.sole[1], s.sole[2], s.sole[3]};
        const float step = 0.28f * s.lg * lunge;
        t[0] += Vec3{0, 0.1f * s.lg * Bump(0.35f, 0.45f, 0.45f, 0.6f, p), step};
        t[1] += Vec3{0, 0.1f * s.lg * Bump(0.38f, 0.48f, 0.48f, 0.63f, p), step};
        Plant(s, pose, t);
    });
}

// A bear rears on its hind legs, swipes with both fore paws and slams down.
ClipData Rear(const Setup& s, const char* name, float length) {
    const float half = s.rig.skeleton.bones[kHips].position.z;  // negative: the hips behind the centre
    return Keyed(s, name, length, false, 20, [&, half](float p, LocalPose& pose) {
        const float up = Bump(0.05f, 0.35f, 0.55f, 0.75f, p);
        const float swipe = Bump(0.3f, 0.42f, 0.48f, 0.62f, p);
        const float jaw = Bump(0.25f, 0.4f, 0.6f, 0.75f, p);
        // Turn about the hips rather than the middle, so that the hind feet stay where they stand.
        const float deg = -32 * up;
        const Quat turn = Quat::AngleAxis(deg, {1, 0, 0});
        const Vec3 hips{0, 0, half};
        // The turn carries the hip point to turn * hips; adding the difference puts it back. With
        // hips 0.4 m behind the centre, 32 degrees raises the body 0.21 m and shifts it 0.06 m
        // back.
        Move(pose, kBody, hips - turn * hips + Vec3{0, 0, 0.15f * s.lg * swipe});
        Pitch(pose, kBody, deg);
        Pitch(pose, kNeck, 20 * up - 10 * swipe);
        Pitch(pose, kJaw, 30 * jaw);
        Pitch(pose, kEarL, -30 * up);
        Pitch(pose, kEarR, -30 * up);
        Plant(s, pose, s.sole, 2, 4);
        for (int i = 0; i < 2; ++i) {
            Pitch(pose, kFrontLeftUpper + 3 * i, -25 * up - 45 * swipe);
            Pitch(pose, kFrontLeftLower + 3 * i, 50 * up - 30 * swipe);
            Pitch(pose, kFrontLeftFoot + 3 * i, 20 * up);
        }
        // Back on all fours: the fore paws come down where they stood.
        const float land = Smooth(0.6f, 0.8f, p);
        // The fore legs go from free angles to planted ones, with weights that sum to 1. They are
        // fully down from 0.8, just after the body levels at 0.75.
        if (land > 0) {
            LocalPose planted = pose;
            Plant(s, planted, s.sole, 0, 2);
            PoseBlend blend(s.rig.skeleton);
            blend.Add(pose, 1 - land);
            blend.Add(planted, land);
            pose = blend.Finish();
        }
    });
}

// A boar or a stag drops its head, charges a step and tosses its tusks or antlers up.
ClipData Gore(const Setup& s, const char* name, float length) {
    return Keyed(s, name, length, false, 20, [&](float p, LocalPose& pose) {
        // The toss grows while the dip fades, so the neck whips from 30 degrees down at 0.35 to 35
        // up at 0.5, with the charge at its farthest.
        const float dip = Bump(0, 0.3f, 0.35f, 0.5f, p);
        const float charge = Bump(0.3f, 0.45f, 0.6f, 1, p);
        const float toss = Bump(0.4f, 0.5f, 0.55f, 0.8f, p);
        Move(pose, kBody, {0, -0.1f * s.lg * dip, s.lg * (-0.06f * dip + 0.28f * charge)});
        Pitch(pose, kBody, 6 * dip - 4 * toss);
        Pitch(pose, kNeck, 30 * dip - 35 * toss);
        Pitch(pose, kHead, 15 * dip - 20 * toss);
        Pitch(pose, kEarL, -30 * (dip + charge));
        Pitch(pose, kEarR, -30 * (dip + charge));
        Pitch(pose, kTail1, 30 * charge);
        Vec3 t[4] = {s.sole[0], s.sole[1], s.sole[2], s.sole[3]};
        const float step = 0.26f * s.lg * charge;
        t[0] += Vec3{0, 0.12f * s.lg * Bump(0.3f, 0.4f, 0.4f, 0.55f, p), step};
        t[1] += Vec3{0, 0.12f * s.lg * Bump(0.34f, 0.44f, 0.44f, 0.59f, p), step};
        Plant(s, pose, t);
    });
}

// Alert: the head comes up, turns to one side and the other with the ears pricked, and goes back down.
ClipData Look(const Setup& s) {
    return Keyed(s, "Look", 1, false, 24, [&](float p, LocalPose& pose) {
        const float up = Bump(0, 0.2f, 0.8f, 1, p);
        Pitch(pose, kNeck, -20 * up);
        Pitch(pose, kHead, 10 * up);
        Yaw(pose, kHead, 25 * up * std::sin(kTau * p));
        Pitch(pose, kEarL, 15 * up);
        Pitch(pose, kEarR, 15 * up);
        Plant(s, pose, s.sole);
    });
}

// A flinch: the body ducks and leans toward +x (`away` 1, "Hit": from a blow on the -x side) or -x
// ("HitMirrored"), the head turns aside and the ears go flat.
ClipData Hit(const Setup& s, const char* name, float away) {
    return Keyed(s, name, 0.5f, false, 10, [&, away](float p, LocalPose& pose) {
        const float f = Bump(0, 0.2f, 0.2f, 1, p);
        Move(pose, kBody, {0.05f * away * f, -0.03f * f, -0.05f * f});
        Roll(pose, kBody, 7 * away * f);
        Pitch(pose, kNeck, -22 * f);
        Yaw(pose, kNeck, 10 * away * f);
        Yaw(pose, kHead, 12 * away * f);
        Pitch(pose, kEarL, -45 * f);
        Pitch(pose, kEarR, -45 * f);
        Pitch(pose, kTail1, -20 * f);
        Plant(s, pose, s.sole);
    });
}

ClipData Die(const Setup& s) {
    // Lying on its side the trunk rests on whichever is wider: its flank or the tops of its legs.
    const QuadrupedBuild& b = s.design.build;
    const float lying = std::max(b.bodyWidth * 0.54f, b.bodyWidth * 0.42f + b.legThickness * 2.2f);
    const float height = s.rig.skeleton.bones[kBody].position.y;
    return Keyed(s, "die", 1.6f, false, 32, [&, lying, height](float p, LocalPose& pose) {
        // The fore legs give way first, pitching the head down, then the hind, then it rolls over.
        const float fore = Smooth(0, 0.25f, p), hind = Smooth(0.15f, 0.42f, p);
        const float fall = Smooth(0.35f, 0.8f, p);
        LocalPose sunk = pose;
        Move(sunk, kBody, {0, -0.3f * s.lg * (fore + hind) * 0.5f, 0});
        Pitch(sunk, kBody, 14 * (fore - hind));
        Pitch(sunk, kNeck, 12 * fore + 10 * hind);
        Plant(s, sunk, s.sole);
        LocalPose down = pose;
        Move(down, kBody, {-lying * 0.3f, lying - height, 0});
        Roll(down, kBody, 88);
        // On its left side: the legs underneath reach out level, those on top droop over them.
        for (int i = 0; i < 4; ++i) {
            Roll(down, kFrontLeftUpper + 3 * i, i % 2 == 0 ? 8.0f : -18.0f);
            Pitch(down, kFrontLeftLower + 3 * i, i < 2 ? 25.0f : -20.0f);
        }
        const float settle = Smooth(0.8f, 1, p);
        Yaw(down, kNeck, -8);
        Pitch(down, kNeck, 11 + 4 * settle);
        Roll(down, kNeck, -6 * settle);
        Yaw(down, kHead, -10);
        Pitch(down, kJaw, 10);
        Yaw(down, kTail1, 30);
        Pitch(down, kEarL, -30);
        Pitch(down, kEarR, -30);
        PoseBlend blend(s.rig.skeleton);
        blend.Add(sunk, 1 - fall);
        blend.Add(down, fall);
        pose = blend.Finish();
    });
}

ClipData Jump(const Setup& s) {
    return Keyed(s, "Jump", 0.8f, false, 20, [&](float p, LocalPose& pose) {
        // The phases overlap so that each flows into the next, and all are back to 0 at the end.
        // The body only sinks here: the clip itself holds no height or travel.
        const float crouch = Bump(0, 0.15f, 0.15f, 0.25f, p);
        const float push = Bump(0.18f, 0.3f, 0.35f, 0.5f, p);
        const float tuck = Bump(0.38f, 0.55f, 0.6f, 0.78f, p);
        const float land = Bump(0.68f, 0.82f, 0.85f, 1, p);
        Move(pose, kBody, {0, -0.15f * s.lg * crouch, 0});
        Pitch(pose, kBody, 4 * crouch - 16 * push + 10 * land);
        Pitch(pose, kNeck, 10 * crouch - 10 * push + 8 * land);
        Pitch(pose, kTail1, 25 * push + 10 * tuck);
        for (int i = 0; i < 2; ++i) {
            Pitch(pose, kFrontLeftUpper + 3 * i, -45 * push - 15 * tuck - 30 * land);
            Pitch(pose, kFrontLeftLower + 3 * i, 30 * push + 70 * tuck + 10 * land);
            Pitch(pose, kFrontLeftFoot + 3 * i, 30 * tuck);
            Pitch(pose, kHindLeftUpper + 3 * i, 40 * push - 35 * tuck);
            Pitch(pose, kHindLeftLower + 3 * i, 15 * push + 45 * tuck);
            Pitch(pose, kHindLeftFoot + 3 * i, -30 * tuck);
        }
        // The feet are held only while the crouch lasts; planting them later would override the
        // leap's leg angles.
        if (p < 0.25f) Plant(s, pose, s.sole);
    });
}

ClipData Eat(const Setup& s) {
    return Keyed(s, "Eat", 1.2f, true, 24, [&](float p, LocalPose& pose) {
        // Head down to a carcass lying at its feet, the fore legs bent.
        Move(pose, kBody, {0, -0.1f * s.lg, -0.06f * s.lg});
        Pitch(pose, kBody, 14);
        Pitch(pose, kNeck, 58 + 4 * std::sin(kTau * p));
        Pitch(pose, kHead, 25 - 8 * std::sin(kTau * p));
        Pitch(pose, kJaw, 9 * (1 - std::cos(kTau * 3 * p)));
        Pitch(pose, kEarL, -15);
        Pitch(pose, kEarR, -15);
        Yaw(pose, kTail1, 6 * std::sin(kTau * p));
        Plant(s, pose, s.sole);
    });
}

ClipData Howl(const Setup& s) {
    return Keyed(s, "Howl", 3, false, 24, [&](float p, LocalPose& pose) {
        const float up = Bump(0, 0.2f, 0.85f, 1, p);
        // The mouth opens only once the head is up, at 0.2, and is shut by 0.85, when the head
        // starts down.
        const float open = Bump(0.22f, 0.32f, 0.75f, 0.85f, p);
        Move(pose, kBody, {0, -0.16f * s.lg * up, -0.08f * s.lg * up});
        Pitch(pose, kBody, -10 * up);
        Pitch(pose, kNeck, -55 * up);
        Pitch(pose, kHead, (-25 + 4 * std::sin(kTau * 4 * p)) * up);
        Pitch(pose, kJaw, 28 * open);
        Pitch(pose, kEarL, -25 * up);
        Pitch(pose, kEarR, -25 * up);
        Pitch(pose, kTail1, -15 * up);
        Plant(s, pose, s.sole);
    });
}

}  // namespace

// Stride over speed gives the length at which a planted foot goes back as fast as the animal goes
// forward. By default the walk takes 0.75 / 1.6 = 0.47 s and the gallop 1.81 / 5 = 0.36 s. The
// speeds must not be 0.
GaitTiming GaitTimingOf(const QuadrupedDesign& design) {
    const float lg = design.build.legLength;
    return {StrideLength(WalkShape(), lg) / design.motion.walkSpeed,
            StrideLength(RunShape(design.motion.trot), lg) / design.motion.runSpeed};
}

std::vector<ClipData> QuadrupedClips(const Rig& rig, const QuadrupedDesign& design) {
    Setup s{rig, design, design.build.legLength, {}};
    const std::vector<Mat4> rest = WorldMatrices(rig.skeleton, RestPose(rig.skeleton));
    for (int i = 0; i < 4; ++i) {
        const Leg& leg = rig.legs[static_cast<std::size_t>(i)];
        s.sole[i] = rest[static_cast<std::size_t>(leg.foot)].TransformPoint(leg.sole);
    }
    const GaitTiming timing = GaitTimingOf(design);
    const GaitShape walk = WalkShape(), run = RunShape(design.motion.trot);
    std::vector<ClipData> clips;
    clips.push_back(Idle(s));
    clips.push_back(Keyed(s, "Walk", timing.walkLength, true, 24,
                          [&](float p, LocalPose& pose) { GaitPose(s, walk, p, pose); }));
    clips.push_back(Keyed(s, "Run", timing.runLength, true, 24,
                          [&](float p, LocalPose& pose) { GaitPose(s, run, p, pose); }));
    const char* attack = design.wolf ? "Bite" : "Attack";
    switch (design.motion.attack) {
        case QuadrupedMotion::Attack::Lunge:
            clips.push_back(Attack(s, attack, design.wolf ? 0.6f : 0.9f));
            break;
        case QuadrupedMotion::Attack::Rear:
            clips.push_back(Rear(s, attack, 1.0f));
            break;
        case QuadrupedMotion::Attack::Gore:
            clips.push_back(Gore(s, attack, 0.9f));
            break;
    }
    clips.push_back(Look(s));
    clips.push_back(Hit(s, "Hit", 1));
    clips.push_back(Hit(s, "HitMirrored", -1));
    clips.push_back(Die(s));
    if (design.wolf) {
        clips.push_back(Jump(s));
        clips.push_back(Eat(s));
        clips.push_back(Howl(s));
    }
    return clips;
}

}  // namespace fw::content
