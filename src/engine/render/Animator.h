// Poses the SkinnedMeshRenderer on its object from the object's Animation states: each state with a
// clip of that name in the rig counts by its weight; what weight is left goes to the idle clip or, while
// the object moves, to the gait its speed picks. Overlays (a flinch, a chewing loop) blend over that,
// the legs then follow the ground, and a carcass lies on it.
//
// Posing is lazy: Engine::Present poses every animator once per drawn frame, after the step has advanced
// the clip player, so headless runs never pose. Times of the gaits, overlays and the carcass advance by the
// scaled time between two evaluations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/render/RigPose.h"

namespace fw {

class Animation;
class SkinnedMeshRenderer;

class Animator : public Listed<Animator> {
public:
    // World height of the ground under (x, z), metres.
    using GroundHeight = std::function<float(float x, float z)>;
    struct Gait {
        std::string clip;
        float fromSpeed = 0;  // metres per second on the ground at which this gait takes over
        float clipSpeed = 1;  // the speed at which the clip plays at its own rate (feet do not slide)
    };
    // Gait clips play at the rate the object's ground speed asks, also when the clip player plays them,
    // and a gait state the speed does not ask for (a run at a walking pace) gives way to the one it does.

    GroundHeight ground;  // empty: flat, at the object's own height
    bool followGround = true;
    std::string idleClip;
    // A state of the clip player that gives its weight to the gait while the object moves (the game
    // plays its idle clip whenever its logic stands, even when the agent walks it on).
    std::string yieldingClip;
    std::vector<Gait> gaits;  // by rising fromSpeed
    // Called at the start of each evaluation: the scene's look reacts to the game's state here (plays
    // overlays, effects), at no cost in runs that draw nothing.
    std::function<void(Animator&)> beforePose;

    // Blends `clip` in over `fade` seconds up to `weight`: a clip that does not loop plays once and fades
    // out at its end; a looping one plays until StopOverlay.
    void PlayOverlay(const std::string& clip, float weight = 1, float fade = 0.1f);
    void StopOverlay(const std::string& clip, float fade = 0.2f);
    bool OverlayPlaying(const std::string& clip) const;
    // From now on the pose is `clip` from `fromTime` seconds, held at its end: the carcass. It turns to
    // the ground's slope and rests on it; the object itself does not move.
    void LieDown(const std::string& clip, float fromTime = 0);
    // Turns the rig's look bones toward `target` (world space), at most `maxDeg` either way of the
    // body's heading, fading in and out over a quarter second; LookAway lets the clips lead again.
    void LookAt(Vec3 target, float maxDeg = 60);
    void LookAway();
    void StandUp();
    bool lying() const { return !hold_.empty(); }

    // Poses now and fills the renderer's palette. Does nothing without a renderer holding a rig.
    void Evaluate();

    // From the last evaluation: bone matrices in mesh space, and the object's speed on the ground.
    const std::vector<Mat4>& boneWorld() const { return world_; }
    float speed() const { return speed_; }

private:
    struct Layer {
        std::string clip;
        float time = 0;
        float weight = 0;
        float target = 0;
        float rate = 0;      // weight per second
        bool fresh = false;  // started since the last evaluation
    };
    void MeasureSpeed(float dt);
    void AdvanceGaits(const Rig& rig, float dt);
    void AdvanceOverlays(const Rig& rig, float dt);
    LocalPose BasePose(const Rig& rig, const Animation* anim);
    void FollowGround(const Rig& rig, LocalPose& pose);
    void RestOnGround(const Rig& rig, const SkinnedMeshRenderer& renderer, LocalPose& pose);
    float GroundAt(float x, float z) const;
    float ClipTime(const std::string& clip, float fallback) const;
    bool IsGait(const std::string& clip) const;

    void TurnHead(const Rig& rig, LocalPose& pose, float dt);

    std::vector<Layer> gaitLayers_;
    Vec3 lookTarget_;
    float lookMaxDeg_ = 60;
    bool looking_ = false;
    float lookWeight_ = 0;
    std::vector<float> gaitClock_;  // per gait, seconds into its clip
    std::string wantedGait_;        // the gait (or idle) clip the ground speed asks for
    std::vector<Layer> overlays_;
    std::vector<Mat4> world_;
    std::string hold_;
    float holdTime_ = 0;
    float restDrop_ = 0;  // metres the carcass's end pose sinks to touch the ground
    bool restDropKnown_ = false;
    Vec3 lastPosition_;
    double lastTime_ = -1;
    float speed_ = 0;
};

}  // namespace fw
