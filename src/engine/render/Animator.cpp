/*
 * Builds a skinned mesh's pose for the current time and hands the renderer its bone palette.
 * Evaluate measures ground speed, then either holds a lying clip against the slope or blends
 * animation states, gaits and overlays, turns the head and fits the legs to the ground. The play,
 * stop, look and lie calls only set targets; the fades and clocks move when Evaluate runs. Later
 * stages edit the pose left by earlier ones, so their order matters.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace fw {
namespace {

constexpr float kGaitFade = 4;         // weight per second between idle and the gaits
constexpr float kSpeedSmoothing = 10;  // per second: the measured speed follows within a tenth of a second
constexpr float kAirborne = 0.05f;     // metres above the ground at which the legs stop following it
constexpr double kLongestStep = 0.1;   // seconds of look time between two evaluations

// Turns every root bone of `pose` by `r` about `pivot` (mesh space), then moves it by `shift`.
void MoveRoots(const Skeleton& s, LocalPose& pose, Quat r, Vec3 pivot, Vec3 shift) {
    for (std::size_t i = 0; i < s.bones.size(); ++i) {
        // Other bones are stored relative to their parents, so changing the roots alone carries
        // the whole skeleton.
        if (s.bones[i].parent >= 0) continue;
        pose.position[i] = pivot + r * (pose.position[i] - pivot) + shift;
        pose.rotation[i] = r * pose.rotation[i];
    }
}

// A usable leg is a direct chain of upper, lower and foot whose upper bone has a parent itself.
// The range tests come first because the parent tests index with the same numbers.
bool Valid(const Skeleton& s, const Leg& leg) {
    const int n = static_cast<int>(s.bones.size());
    return leg.upper >= 0 && leg.upper < n && leg.lower >= 0 && leg.lower < n && leg.foot >= 0 &&
           leg.foot < n && s.bones[static_cast<std::size_t>(leg.lower)].parent == leg.upper &&
           s.bones[static_cast<std::size_t>(leg.foot)].parent == leg.lower &&
           s.bones[static_cast<std::size_t>(leg.upper)].parent >= 0;
}

// Moves each weight in a straight line to its target without overshooting: from 0.9 to 1 at rate
// 4, a step of 0.1 s would reach 1.3 and is held at 1. A weight already at its target takes the
// second branch and stays there.
template <class FadingLayer>
void Advance(std::vector<FadingLayer>& layers, float dt) {
    for (auto& layer : layers) {
        if (layer.weight < layer.target)
            layer.weight = std::min(layer.target, layer.weight + layer.rate * dt);
        else
            layer.weight = std::max(layer.target, layer.weight - layer.rate * dt);
    }
}

}  // namespace

// A clip that is still wanted keeps its time and only takes the new weight and fade. One that is
// fading out starts again from time 0 but keeps its present weight, so the blend does not drop to
// nothing first.
void Animator::PlayOverlay(const std::string& clip, float weight, float fade) {
    auto it =
        std::find_if(overlays_.begin(), overlays_.end(), [&](const Layer& l) { return l.clip == clip; });
    if (it == overlays_.end()) {
        overlays_.push_back({clip});
        overlays_.back().fresh = true;
        it = overlays_.end() - 1;
    } else if (it->target <= 0) {
        it->time = 0;
        it->fresh = true;
    }
    it->target = Clamp01(weight);
    // The rate is measured against a full change of 1: a fade of 0.2 s gives 5 per second, so
    // reaching a weight of 0.5 takes 0.1 s. With no fade the rate is high enough to finish in one
    // ordinary step.
    it->rate = fade > 0 ? 1 / fade : 1e6f;
}

void Animator::StopOverlay(const std::string& clip, float fade) {
    for (Layer& l : overlays_) {
        if (l.clip != clip) continue;
        // The layer stays in the list until AdvanceOverlays has faded it to zero.
        l.target = 0;
        l.rate = fade > 0 ? 1 / fade : 1e6f;
    }
}

// Counts a clip that was started but not yet evaluated (weight 0, target above 0) and one still
// fading out.
bool Animator::OverlayPlaying(const std::string& clip) const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const Layer& l) { return l.clip == clip && (l.target > 0 || l.weight > 0); });
}

void Animator::LieDown(const std::string& clip, float fromTime) {
    hold_ = clip;
    holdTime_ = fromTime;
    // The drop belongs to the end pose of one clip, so a new clip has to be measured again in
    // RestOnGround.
    restDropKnown_ = false;
}

void Animator::StandUp() { hold_.clear(); }

void Animator::LookAt(Vec3 target, float maxDeg) {
    lookTarget_ = target;
    lookMaxDeg_ = maxDeg;
    looking_ = true;
}

// The target is kept, so the head eases back from the last direction as the weight falls.
void Animator::LookAway() { looking_ = false; }

void Animator::TurnHead(const Rig& rig, LocalPose& pose, float dt) {
    constexpr float kLookFade = 4;  // weight per second
    // The weight moves before the early returns below, so a full turn of attention takes 0.25 s
    // either way.
    lookWeight_ = std::clamp(lookWeight_ + (looking_ ? dt : -dt) * kLookFade, 0.0f, 1.0f);
    if (lookWeight_ <= 0 || rig.lookBones.empty()) return;
    const Skeleton& s = rig.skeleton;
    const int n = static_cast<int>(s.bones.size());
    const int last = rig.lookBones.back();
    if (last < 0 || last >= n) return;
    // The target in mesh space, and the yaw that turns the last bone's forward onto it.
    const Object& o = object();
    const Vec3 local = o.rotation().Inverse() * (lookTarget_ - o.position());
    const BoneFrames f = BoneWorldFrames(s, pose);
    const auto l = static_cast<std::size_t>(last);
    // The y scale stands for all three axes here, and its floor keeps the division away from zero.
    const Vec3 to = local / std::max(o.lossyScale().y, 1e-4f) - f.position[l];
    const Vec3 ahead = f.rotation[l] * Vec3{0, 0, 1};
    // A target within 0.01 mesh units of straight above or below the bone gives no usable yaw.
    if (to.x * to.x + to.z * to.z < 1e-4f) return;
    float yaw = (std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * kRad2Deg;
    // Takes the short way round: a difference of 340 degrees becomes -20.
    yaw = std::remainder(yaw, 360.0f);
    // The limit applies before the weight: 90 degrees with a limit of 70 and a weight of 0.5 gives
    // 35.
    yaw = std::clamp(yaw, -lookMaxDeg_, lookMaxDeg_) * lookWeight_;
    // Each bone takes an equal share of the turn about the mesh's up axis, parents first.
    const float share = yaw / static_cast<float>(rig.lookBones.size());
    for (int bone : rig.lookBones) {
        if (bone < 0 || bone >= n) continue;
        // Frames are computed afresh for each bone, since turning one also carries those below it.
        // With three bones in one chain and a yaw of 60, each adds 20 and the last ends up turned
        // by 60.
        const BoneFrames now = BoneWorldFrames(s, pose);
        const auto b = static_cast<std::size_t>(bone);
        const int parent = s.bones[b].parent;
        const Quat parentWorld = parent >= 0 ? now.rotation[static_cast<std::size_t>(parent)] : Quat{};
        const Quat world = Quat::AngleAxis(share, {0, 1, 0}) * now.rotation[b];
        pose.rotation[b] = parentWorld.Inverse() * world;
    }
}

// With no ground function the ground is flat at the object's own height.
float Animator::GroundAt(float x, float z) const { return ground ? ground(x, z) : object().position().y; }

void Animator::MeasureSpeed(float dt) {
    const Vec3 here = object().position();
    // The first evaluation has no earlier position to compare with, so it only records one. Height
    // is left out, so falling does not count as speed.
    if (lastTime_ >= 0 && dt > 0) {
        const Vec3 d = here - lastPosition_;
        const float now = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        // At a step of 0.02 s the speed closes a fifth of the gap: from 0 towards 5 it goes to 1.
        // The cap of 1 prevents overshoot on steps longer than 0.1 s.
        speed_ += (now - speed_) * std::min(1.0f, kSpeedSmoothing * dt);
    }
    lastPosition_ = here;
}

void Animator::AdvanceGaits(const Rig& rig, float dt) {
    // Gait clips run on clocks of their own, at the rate the ground speed asks, whoever plays them.
    gaitClock_.resize(gaits.size());
    for (std::size_t i = 0; i < gaits.size(); ++i) {
        // A clip made for 1.5 m/s plays at double rate when the object moves at 3. The clamp keeps
        // a very slow or fast object from freezing or racing the clip.
        const float own = gaits[i].clipSpeed > 0 ? speed_ / gaits[i].clipSpeed : 1;
        gaitClock_[i] += dt * std::clamp(own, 0.3f, 2.5f);
    }
    std::string& want = wantedGait_;
    // The last match wins, so gaits must be listed by rising fromSpeed: with a walk from 0.5 and a
    // run from 3, a speed of 4 matches both and picks the run. A gait whose clip the rig lacks
    // leaves the earlier choice standing.
    want = idleClip;
    for (const Gait& g : gaits)
        if (speed_ >= g.fromSpeed && rig.Clip(g.clip)) want = g.clip;
    // With no other layer to fade from, the new one starts at full weight; otherwise it starts at
    // 0 and fades in.
    if (!want.empty() &&
        std::none_of(gaitLayers_.begin(), gaitLayers_.end(), [&](const Layer& l) { return l.clip == want; }))
        gaitLayers_.push_back({want, 0, gaitLayers_.empty() ? 1.0f : 0.0f});
    for (Layer& l : gaitLayers_) {
        l.target = l.clip == want ? 1.0f : 0.0f;
        l.rate = kGaitFade;
        l.time += dt;
    }
    Advance(gaitLayers_, dt);
    std::erase_if(gaitLayers_, [](const Layer& l) { return l.target <= 0 && l.weight <= 0; });
}

bool Animator::IsGait(const std::string& clip) const {
    return std::any_of(gaits.begin(), gaits.end(), [&](const Gait& g) { return g.clip == clip; });
}

// A gait clip has one clock whether an animation state or a gait layer plays it, so the two stay
// in phase while they blend.
float Animator::ClipTime(const std::string& clip, float fallback) const {
    for (std::size_t i = 0; i < gaits.size() && i < gaitClock_.size(); ++i)
        if (gaits[i].clip == clip) return gaitClock_[i];
    return fallback;
}

void Animator::AdvanceOverlays(const Rig& rig, float dt) {
    for (Layer& l : overlays_) {
        if (!l.fresh) l.time += dt;  // one started since the last evaluation starts now
        l.fresh = false;
        const ClipData* c = rig.Clip(l.clip);
        // An overlay whose clip the rig lacks is zeroed here and so removed below.
        if (!c) {
            l.target = l.weight = 0;
        } else if (!c->loop && l.time >= c->length - 1 / std::max(l.rate, 1.0f)) {
            // At a rate of 5 a one-second clip starts fading at 0.8 s and reaches zero as it ends.
            // Rates under 1 count as 1, so the fade starts no more than a second before the end.
            l.target = 0;  // fades out as the clip ends
        }
    }
    Advance(overlays_, dt);
    std::erase_if(overlays_, [](const Layer& l) { return l.target <= 0 && l.weight <= 0; });
}

LocalPose Animator::BasePose(const Rig& rig, const Animation* anim) {
    const Skeleton& s = rig.skeleton;
    PoseBlend blend(s);
    float used = 0;
    // The first gait is taken as the slowest, which again needs the list in rising order.
    const bool moving = !gaits.empty() && speed_ >= gaits.front().fromSpeed;
    if (anim) {
        for (const AnimationState& st : const_cast<Animation*>(anim)->states()) {
            if (!st.playing || st.weight <= 0) continue;
            // Moving, the idle state and any gait the speed does not ask for give way to the one it does.
            if (moving && (st.name == yieldingClip || (IsGait(st.name) && st.name != wantedGait_))) continue;
            const ClipData* c = rig.Clip(st.name);
            if (!c) continue;
            LocalPose p = RestPose(s);
            const float t = st.loop ? st.normalizedTime() : Clamp01(st.normalizedTime());
            SampleClip(*c, ClipTime(st.name, t * c->length), p);
            blend.Add(p, st.weight);
            used += st.weight;
        }
    }
    // Gaits fill only what the animation states leave: states totalling 0.7 leave 0.3, shared in
    // proportion to the layer weights. At 1 or more the gaits add nothing.
    const float left = 1 - std::min(used, 1.0f);
    float gaitTotal = 0;
    for (const Layer& l : gaitLayers_) gaitTotal += l.weight;
    if (left > 0 && gaitTotal > 0) {
        for (const Layer& l : gaitLayers_) {
            const ClipData* c = rig.Clip(l.clip);
            if (!c || l.weight <= 0) continue;
            LocalPose p = RestPose(s);
            SampleClip(*c, ClipTime(l.clip, l.time), p);
            blend.Add(p, left * l.weight / gaitTotal);
        }
    }
    LocalPose base = blend.Finish();
    for (const Layer& l : overlays_) {
        const ClipData* c = rig.Clip(l.clip);
        if (!c || l.weight <= 0) continue;
        // The clip is sampled over a copy of the result so far, so whatever it leaves alone keeps
        // the base's value. Overlays apply in list order, and a later one covers earlier ones by
        // its weight.
        LocalPose over = base;
        SampleClip(*c, l.time, over);
        PoseBlend mix(s);
        mix.Add(base, 1 - l.weight);
        mix.Add(over, l.weight);
        base = mix.Finish();
    }
    return base;
}

void Animator::FollowGround(const Rig& rig, LocalPose& pose) {
    const Skeleton& s = rig.skeleton;
    Object& o = object();
    const Vec3 at = o.position();
    // An object off the ground, as in a jump, keeps the clip's own legs.
    if (at.y > GroundAt(at.x, at.z) + kAirborne) return;
    const Quat turn = o.rotation();
    const float scale = std::max(o.lossyScale().y, 1e-4f);
    auto toWorld = [&](Vec3 p) { return at + turn * (p * scale); };

    struct Foot {
        const Leg* leg;
        Vec3 sole;   // mesh space, in the clip's pose
        float want;  // mesh-space height the sole should be at
    };
    std::vector<Foot> feet;
    const std::vector<Mat4> world = WorldMatrices(s, pose);
    Vec3 centre;
    for (const Leg& leg : rig.legs) {
        if (!Valid(s, leg)) continue;
        const Vec3 sole = world[static_cast<std::size_t>(leg.foot)].TransformPoint(leg.sole);
        const Vec3 w = toWorld(sole);
        const float ground = GroundAt(w.x, w.z);
        if (!std::isfinite(ground)) continue;  // no ground there: the clip's own foot
        // The clip's foot height is kept relative to the ground: where the ground is 0.2 m above
        // the object and the scale is 2, the sole should be 0.1 higher in mesh space, and a foot
        // raised in mid-stride stays raised.
        feet.push_back({&leg, sole, sole.y + (ground - at.y) / scale});
        centre += sole;
    }
    if (feet.empty()) return;
    centre = centre / static_cast<float>(feet.size());

    // Tilt the body to the slope under the feet (front against hind, right against left), then lower or
    // raise it so that no leg has to stretch: after that every leg only bends.
    float front = 0, hind = 0, right = 0, left = 0, zf = 0, zh = 0, xr = 0, xl = 0;
    int nf = 0, nh = 0, nr = 0, nl = 0;
    // Sums the height each foot lacks, and its position, for both halves on each axis. Feet
    // exactly at the centre count as front and right, so feet all in one line leave the other half
    // empty and cause no tilt on that axis.
    for (const Foot& f : feet) {
        const float d = f.want - f.sole.y;
        if (f.sole.z >= centre.z)
            front += d, zf += f.sole.z, ++nf;
        else
            hind += d, zh += f.sole.z, ++nh;
        if (f.sole.x >= centre.x)
            right += d, xr += f.sole.x, ++nr;
        else
            left += d, xl += f.sole.x, ++nl;
    }
    Quat tilt;
    // Front feet needing 0.1 more than hind feet 1 unit behind them give about 5.7 degrees. The
    // sign is negative because a positive turn about x lowers the front. The gap test avoids a
    // wild angle from feet almost level with each other.
    if (nf && nh && zf / nf - zh / nh > 1e-3f)
        tilt = Quat::AngleAxis(-std::atan2(front / nf - hind / nh, zf / nf - zh / nh) * kRad2Deg, {1, 0, 0});
    if (nr && nl && xr / nr - xl / nl > 1e-3f)
        tilt = tilt *
               Quat::AngleAxis(std::atan2(right / nr - left / nl, xr / nr - xl / nl) * kRad2Deg, {0, 0, 1});
    const Vec3 pivot{centre.x, 0, centre.z};
    MoveRoots(s, pose, tilt, pivot, {});
    std::vector<Mat4> tilted = WorldMatrices(s, pose);
    // The smallest correction wins: if one foot needs -0.1 and another 0.05, the body sinks by 0.1
    // and the second leg bends to lift its foot by 0.15.
    float drop = INFINITY;
    for (const Foot& f : feet)
        drop = std::min(drop,
                        f.want - tilted[static_cast<std::size_t>(f.leg->foot)].TransformPoint(f.leg->sole).y);
    MoveRoots(s, pose, {}, {}, {0, drop, 0});

    for (const Foot& f : feet) {
        // The roots have moved and earlier legs may have changed the pose, so the frames are read
        // again.
        const BoneFrames fr = BoneWorldFrames(s, pose);
        const auto ft = static_cast<std::size_t>(f.leg->foot);
        const float sole = fr.position[ft].y + (fr.rotation[ft] * f.leg->sole).y;
        const float lift = f.want - sole;
        if (std::fabs(lift) < 1e-4f) continue;
        ReachWithLeg(s, *f.leg, pose, fr.position[ft] + Vec3{0, lift, 0});
    }
}

void Animator::RestOnGround(const Rig& rig, const SkinnedMeshRenderer& renderer, LocalPose& pose) {
    const Skeleton& s = rig.skeleton;
    Object& o = object();
    const Vec3 at = o.position();
    const Quat turn = o.rotation();
    const float scale = std::max(o.lossyScale().y, 1e-4f);
    constexpr float h = 0.25f;  // metres either side for the slope
    // Height differences across 2 * h give the slope: ground rising 0.5 m over that 0.5 m along x
    // yields a normal leaning 45 degrees back towards -x.
    const Vec3 normal = Vec3{GroundAt(at.x - h, at.z) - GroundAt(at.x + h, at.z), 2 * h,
                             GroundAt(at.x, at.z - h) - GroundAt(at.x, at.z + h)}
                            .Normalized();
    const Vec3 localNormal = turn.Inverse() * normal;
    const Quat align = FromTo({0, 1, 0}, localNormal);
    const Vec3 sink{0, (GroundAt(at.x, at.z) - at.y) / scale, 0};  // the object may stand off the ground

    const ClipData* clip = rig.Clip(hold_);
    // Skinning every vertex is costly, so the end pose is measured once after each LieDown and the
    // result reused.
    if (!restDropKnown_ && renderer.mesh) {
        LocalPose end = RestPose(s);
        if (clip) SampleClip(*clip, clip->length, end);
        MoveRoots(s, end, align, {}, sink);
        const std::vector<Mat4> palette = Palette(s, WorldMatrices(s, end));
        float lowest = INFINITY;
        for (const MeshVertex& v : renderer.mesh->vertices) {
            const Vec3 w = at + turn * (SkinnedPosition(v, palette) * scale);
            // Multiplying by normal.y turns the vertical gap into the distance square to the
            // slope: a gap of 0.2 where normal.y is 0.5 counts as 0.1.
            lowest = std::min(lowest, (w.y - GroundAt(w.x, w.z)) * normal.y);
        }
        // A mesh without vertices leaves the infinity in place and gets no drop.
        restDrop_ = std::isfinite(lowest) ? lowest / scale : 0;
        restDropKnown_ = true;
    }
    // The drop grows with the clip, half of it at half time, so the body settles as it lies down
    // rather than jumping at the start.
    const float done = clip && clip->length > 0 ? Clamp01(holdTime_ / clip->length) : 1;
    MoveRoots(s, pose, align, {}, sink - localNormal * (restDrop_ * done));
}

void Animator::Evaluate() {
    auto* renderer = GetComponent<SkinnedMeshRenderer>();
    if (!renderer || !renderer->rig) return;
    const Rig& rig = *renderer->rig;
    const double now = engine().time.time;
    // After a long gap between drawn frames (a hidden window, a run of frames not drawn) the look goes on
    // from where it was rather than jumping to the end of what was playing.
    const float dt = lastTime_ >= 0 ? static_cast<float>(std::clamp(now - lastTime_, 0.0, kLongestStep)) : 0;
    // Must run before lastTime_ is set, because a negative lastTime_ is how it knows the first
    // evaluation.
    MeasureSpeed(dt);
    lastTime_ = now;
    // The hook sees the new speed and runs before lying() is read, so lying down or starting an
    // overlay from it takes effect in this same pose.
    if (beforePose) beforePose(*this);

    LocalPose pose;
    if (lying()) {
        holdTime_ += dt;
        pose = RestPose(rig.skeleton);
        // Past its end the clip holds its last frame.
        if (const ClipData* c = rig.Clip(hold_)) SampleClip(*c, std::min(holdTime_, c->length), pose);
        RestOnGround(rig, *renderer, pose);
    } else {
        AdvanceGaits(rig, dt);
        AdvanceOverlays(rig, dt);
        pose = BasePose(rig, GetComponent<Animation>());
        // The ground fit comes last because it measures the feet in the finished pose and any
        // later change could lift them again.
        TurnHead(rig, pose, dt);
        if (followGround && !rig.legs.empty()) FollowGround(rig, pose);
    }
    world_ = WorldMatrices(rig.skeleton, pose);
    renderer->palette = Palette(rig.skeleton, world_);
}

}  // namespace fw
