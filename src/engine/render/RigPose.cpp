/*
 * Turns animation clips into bone matrices and skinned positions. A local pose starts as the
 * skeleton's rest pose, SampleClip overwrites the bones its tracks name, and PoseBlend mixes
 * several such poses by weight. ReachWithLeg can then bend a leg in the finished pose, before
 * WorldMatrices chains the bones and Palette joins them with the inverse binds. Parents must stand
 * before their children in the skeleton, since the chaining is done in one forward pass.
 */
#include "engine/render/RigPose.h"

#include <cmath>

namespace fw {
namespace {

// Position and rotation of a track at `time`: linear and spherical between the keys around it.
void SampleTrack(const BoneTrack& track, float time, Vec3& position, Quat& rotation) {
    const std::vector<BoneKey>& keys = track.keys;
    // An empty track leaves the caller's values alone, so the bone keeps the pose it came with.
    if (keys.empty()) return;
    if (time <= keys.front().time) {
        position = keys.front().position;
        rotation = keys.front().rotation;
        return;
    }
    if (time >= keys.back().time) {
        position = keys.back().position;
        rotation = keys.back().rotation;
        return;
    }
    // Time now lies strictly between the first and last key, so the search stops inside the list.
    // It relies on keys sorted by rising time.
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const BoneKey& a = keys[i - 1];
    const BoneKey& b = keys[i];
    const float span = b.time - a.time;
    // Keys almost at the same time give the later one instead of a division by nearly zero.
    const float t = span > 1e-6f ? (time - a.time) / span : 1;
    position = Lerp(a.position, b.position, t);
    rotation = Slerp(a.rotation, b.rotation, t);
}

Quat Normalized(Quat q) {
    const float l = std::sqrt(Dot(q, q));
    return l > 1e-8f ? Quat{q.w / l, q.x / l, q.y / l, q.z / l} : Quat{};
}

}  // namespace

// Shortest turn taking one direction to the other; lengths do not matter. With d the cosine of the
// angle, s is twice the cosine of half of it: at 90 degrees d = 0, s = 1.414, so w and the axis
// part are both 0.707.
Quat FromTo(Vec3 from, Vec3 to) {
    from = from.Normalized();
    to = to.Normalized();
    const float d = Dot(from, to);
    if (d > 0.99999f) return {};
    // Opposite directions have a vanishing cross product, so a half turn about some perpendicular
    // axis is used; the second try covers `from` lying along x.
    if (d < -0.99999f) {
        Vec3 axis = Cross({1, 0, 0}, from);
        if (axis.SqrLength() < 1e-6f) axis = Cross({0, 1, 0}, from);
        return Quat::AngleAxis(180, axis);
    }
    const Vec3 c = Cross(from, to);
    const float s = std::sqrt((1 + d) * 2);
    return {s * 0.5f, c.x / s, c.y / s, c.z / s};
}

// Bone scale is left out here, unlike in WorldMatrices. A parent's frame must already be filled
// when its child is reached.
BoneFrames BoneWorldFrames(const Skeleton& s, const LocalPose& pose) {
    BoneFrames f{std::vector<Quat>(s.bones.size()), std::vector<Vec3>(s.bones.size())};
    for (std::size_t i = 0; i < s.bones.size(); ++i) {
        const int p = s.bones[i].parent;
        if (p < 0) {
            f.rotation[i] = pose.rotation[i];
            f.position[i] = pose.position[i];
        } else {
            const auto pi = static_cast<std::size_t>(p);
            f.rotation[i] = f.rotation[pi] * pose.rotation[i];
            f.position[i] = f.position[pi] + f.rotation[pi] * pose.position[i];
        }
    }
    return f;
}

// Two-bone reach: first the knee opens or closes until the foot is at the right distance from the
// hip, then the whole leg swings to point at the target. Only rotations change, so bone lengths
// hold.
void ReachWithLeg(const Skeleton& s, const Leg& leg, LocalPose& pose, Vec3 target) {
    const BoneFrames f = BoneWorldFrames(s, pose);
    const auto u = static_cast<std::size_t>(leg.upper), l = static_cast<std::size_t>(leg.lower),
               ft = static_cast<std::size_t>(leg.foot);
    const auto parent = static_cast<std::size_t>(s.bones[u].parent);
    const Vec3 a = f.position[u], b = f.position[l], c = f.position[ft];
    const float la = Distance(a, b), lb = Distance(b, c);
    if (la < 1e-4f || lb < 1e-4f) return;
    // Keeps the triangle solvable: two bones of 0.5 reach between 0.001 and 0.999, and a farther
    // target is only pointed at.
    const float reach = std::clamp(Distance(a, target), std::fabs(la - lb) + 1e-3f, la + lb - 1e-3f);
    // Law of cosines for the knee's inner angle: bones of 0.5 and a reach of 0.707 give a cosine
    // of 0, a right angle.
    const float want =
        std::acos(std::clamp((la * la + lb * lb - reach * reach) / (2 * la * lb), -1.0f, 1.0f));
    auto interior = [&](Vec3 cc) {
        return std::acos(std::clamp(Dot((a - b).Normalized(), (cc - b).Normalized()), -1.0f, 1.0f));
    };
    Vec3 axis = Cross(b - a, c - b);
    // A straight leg defines no bending plane, so the upper bone's own x axis serves as the hinge.
    if (axis.SqrLength() < 1e-10f) axis = f.rotation[u] * Vec3{1, 0, 0};
    const float delta = (want - interior(c)) * kRad2Deg;
    Quat bend = Quat::AngleAxis(delta, axis);
    // Tries the bend both ways and keeps the one whose knee angle comes closer to the wanted one.
    if (std::fabs(interior(b + bend * (c - b)) - want) >
        std::fabs(interior(b + bend.Inverse() * (c - b)) - want))
        bend = bend.Inverse();
    const Vec3 bent = b + bend * (c - b);
    const Quat swing = FromTo(bent - a, target - a);
    const Quat upperWorld = swing * f.rotation[u];
    const Quat lowerWorld = swing * bend * f.rotation[l];
    // Back to parent-relative rotations, from the hip down. The foot is countered by the new lower
    // leg, so it keeps its former world rotation.
    pose.rotation[u] = f.rotation[parent].Inverse() * upperWorld;
    pose.rotation[l] = upperWorld.Inverse() * lowerWorld;
    pose.rotation[ft] = lowerWorld.Inverse() * f.rotation[ft];
}

LocalPose RestPose(const Skeleton& skeleton) {
    LocalPose pose;
    pose.position.reserve(skeleton.bones.size());
    pose.rotation.reserve(skeleton.bones.size());
    for (const Bone& b : skeleton.bones) {
        pose.position.push_back(b.position);
        pose.rotation.push_back(b.rotation);
    }
    return pose;
}

// Bones without a track keep what `pose` held, so pass in a filled pose. A looping clip wraps:
// with length 2, time 5 samples 1 and time -0.5 samples 1.5. Other clips hold their first or last
// key outside the range.
void SampleClip(const ClipData& clip, float time, LocalPose& pose) {
    if (clip.loop && clip.length > 0) {
        time = std::fmod(time, clip.length);
        if (time < 0) time += clip.length;
    }
    for (const BoneTrack& track : clip.tracks) {
        const auto b = static_cast<std::size_t>(track.bone);
        if (track.bone < 0 || b >= pose.position.size()) continue;
        SampleTrack(track, time, pose.position[b], pose.rotation[b]);
    }
}

// Rotation sums start at all zeros, not at the identity, so that only the added poses count.
PoseBlend::PoseBlend(const Skeleton& skeleton)
    : skeleton_(skeleton),
      position_(skeleton.bones.size()),
      rotation_(skeleton.bones.size(), Quat{0, 0, 0, 0}) {}

void PoseBlend::Add(const LocalPose& pose, float weight) {
    if (weight <= 0) return;
    const std::size_t n = std::min(position_.size(), pose.position.size());
    for (std::size_t i = 0; i < n; ++i) {
        position_[i] += pose.position[i] * weight;
        // Quaternions q and -q turn alike; add each on the side of the bone's rest rotation so that
        // they do not cancel.
        Quat q = pose.rotation[i];
        if (Dot(q, skeleton_.bones[i].rotation) < 0) q = {-q.w, -q.x, -q.y, -q.z};
        rotation_[i] = {rotation_[i].w + q.w * weight, rotation_[i].x + q.x * weight,
                        rotation_[i].y + q.y * weight, rotation_[i].z + q.z * weight};
    }
    total_ += weight;
}

LocalPose PoseBlend::Finish() const {
    LocalPose out = RestPose(skeleton_);
    if (total_ <= 0) return out;
    // Weight short of 1 goes to the rest pose, while a larger sum is scaled down: a total of 0.3
    // adds 0.7 of rest, a total of 2 is halved. Rotations skip the factor because they are
    // normalised anyway.
    const float rest = total_ < 1 ? 1 - total_ : 0;
    const float norm = 1 / (total_ + rest);
    for (std::size_t i = 0; i < out.position.size(); ++i) {
        const Bone& b = skeleton_.bones[i];
        out.position[i] = (position_[i] + b.position * rest) * norm;
        const Quat& r = rotation_[i];
        out.rotation[i] = Normalized({r.w + b.rotation.w * rest, r.x + b.rotation.x * rest,
                                      r.y + b.rotation.y * rest, r.z + b.rotation.z * rest});
    }
    return out;
}

std::vector<Mat4> WorldMatrices(const Skeleton& skeleton, const LocalPose& pose) {
    std::vector<Mat4> world(skeleton.bones.size());
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const Bone& b = skeleton.bones[i];
        const Mat4 local = Mat4::TRS(pose.position[i], pose.rotation[i], b.scale);
        // A parent that does not come earlier in the list has no matrix yet, so such a bone is
        // treated as a root.
        const bool hasParent = b.parent >= 0 && static_cast<std::size_t>(b.parent) < i;
        world[i] = hasParent ? world[static_cast<std::size_t>(b.parent)] * local : local;
    }
    return world;
}

std::vector<Mat4> Palette(const Skeleton& skeleton, const std::vector<Mat4>& world) {
    std::vector<Mat4> palette(world.size());
    for (std::size_t i = 0; i < world.size() && i < skeleton.bones.size(); ++i)
        palette[i] = world[i] * skeleton.bones[i].inverseBind;
    return palette;
}

Vec3 SkinnedPosition(const MeshVertex& v, const std::vector<Mat4>& palette) {
    Vec3 p;
    float total = 0;
    for (int k = 0; k < 4; ++k) {
        const float w = v.weights[static_cast<std::size_t>(k)];
        const std::size_t j = v.joints[static_cast<std::size_t>(k)];
        if (w <= 0 || j >= palette.size()) continue;
        p += palette[j].TransformPoint(v.position) * w;
        total += w;
    }
    // Dividing by the weight actually used makes up for skipped joints: 0.5 and 0.25 are divided
    // by 0.75. With none usable the vertex stays unskinned.
    return total > 0 ? p / total : v.position;
}

// Makes the current rest pose the bind pose: Palette then yields identity matrices for it, up to
// rounding, and the mesh keeps its modelled shape. Call it again if the rest transforms change.
void BindRestPose(Skeleton& skeleton) {
    const std::vector<Mat4> world = WorldMatrices(skeleton, RestPose(skeleton));
    for (std::size_t i = 0; i < world.size(); ++i) skeleton.bones[i].inverseBind = world[i].InverseAffine();
}

}  // namespace fw
