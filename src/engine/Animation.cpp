/*
 * Plays named clips by advancing each playing state's time and moving its weight toward a target.
 * Play and CrossFade only set flags, targets and rates; LateUpdate does the moving once a frame
 * and halts clips that end or fade out. Halting also clears time and weight.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

AnimationState& Animation::AddClip(const std::string& name, float length, bool loop) {
    AnimationState* s = State(name);
    if (!s) {
        // A deque grows at its end without moving its elements, so references handed out earlier
        // hold.
        states_.emplace_back();
        s = &states_.back();
        s->name = name;
    }
    // A length of 0 would halt a clip that does not loop on its first update.
    s->length = length > 0 ? length : 1;
    s->loop = loop;
    return *s;
}

AnimationState* Animation::State(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::State(const std::string& name) const {
    return const_cast<Animation*>(this)->State(name);
}

void Animation::Halt(AnimationState& s) {
    s.playing = false;
    s.time = 0;
    s.weight = s.targetWeight = 0;
    s.fadeRate = 0;
}

void Animation::ReportMissing(const std::string& name) {
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return;
    missing_.push_back(name);
    Log::Debug(object().name + ": no clip named " + name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = State(name);
    if (!target) {
        ReportMissing(name);
        return false;
    }
    for (auto& s : states_)
        if (&s != target) Halt(s);
    // Time is left alone, so a clip already playing goes on from where it is.
    target->playing = true;
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = State(name);
    if (!target) {
        ReportMissing(name);
        return false;
    }
    if (fadeLength <= 0) return Play(name);
    for (auto& s : states_) {
        if (&s == target || !s.playing) continue;
        s.targetWeight = 0;
        // The rate is for a full fade from 1 to 0: over 0.5 s it is 2 per second, so a clip at
        // weight 0.5 is out after 0.25 s.
        s.fadeRate = 1 / fadeLength;
    }
    target->playing = true;
    target->targetWeight = 1;
    target->fadeRate = 1 / fadeLength;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) Halt(s);
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = State(name);
    return s && s->playing;
}

void Animation::LateUpdate() {
    const float dt = engine().time.deltaTime;
    for (auto& s : states_) {
        if (!s.playing) continue;
        s.time += dt * s.speed;
        // The test below 0 ends clips that run backwards at a negative speed.
        if (!s.loop && (s.time >= s.length || s.time < 0)) {
            Halt(s);
            continue;
        }
        if (s.fadeRate <= 0) {
            s.weight = s.targetWeight;
        } else if (s.weight < s.targetWeight) {
            s.weight = std::min(s.targetWeight, s.weight + s.fadeRate * dt);
        } else {
            s.weight = std::max(s.targetWeight, s.weight - s.fadeRate * dt);
        }
        // The target is tested too, because a clip fading in can still have weight 0 while the
        // frame time is 0.
        if (s.targetWeight == 0 && s.weight <= 0) Halt(s);
    }
}

}  // namespace fw
