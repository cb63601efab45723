// Clip animation player. Clips are data (a name, a length, looping or not); the desktop front end poses
// the meshes from the states' times and weights, headless they only keep time. Times advance after
// every update of the frame (in the late phase), by the scaled frame time times each clip's speed.
//
// A clip that does not loop stops when it reaches its end: it is no longer playing and its time reads 0.
// A looping clip's time keeps growing, so its normalized time passes 1, 2, ...
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace fw {

struct AnimationState {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    float speed = 1;   // playback rate
    float time = 0;    // seconds into the clip
    float weight = 0;  // 0..1 share in the pose
    bool playing = false;

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void SetNormalizedTime(float t) { time = t * length; }

private:
    friend class Animation;
    float targetWeight = 0;
    float fadeRate = 0;  // weight per second toward targetWeight; 0 means at once
};

class Animation : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;  // seconds

    // Adds a clip, or updates the one with that name; the reference stays valid while the player lives.
    AnimationState& AddClip(const std::string& name, float length, bool loop = false);
    AnimationState* State(const std::string& name);
    const AnimationState* State(const std::string& name) const;
    std::deque<AnimationState>& states() { return states_; }

    // Plays `name` and stops every other clip at once. False for an unknown name, which the debug log
    // gets once per player (the game asks for its clips every frame).
    bool Play(const std::string& name);
    // Fades `name` in and every other playing clip out over `fadeLength` seconds; those stop when faded.
    // A clip already playing goes on from where it is.
    bool CrossFade(const std::string& name, float fadeLength = kDefaultFade);
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void LateUpdate() override;

private:
    static void Halt(AnimationState& s);
    void ReportMissing(const std::string& name);
    std::deque<AnimationState> states_;
    std::vector<std::string> missing_;
};

}  // namespace fw
