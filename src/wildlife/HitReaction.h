// What makes a landed bite felt, on the body that was bitten (the wolf or a hunted animal): its shapes
// and skinned models flash, it is shoved away from the biter, its audio source plays the hit clip, game
// time dips for a moment (hit-stop) and the camera rig shakes. A bite that found nothing plays the miss
// clip on the biter instead. A killing bite is a beat of its own: a sting and a longer slow-down. A body
// that `feelsHits` (the player's wolf) also pulses the controller (when vibration is on) and points
// the screen's edge arrow at the biter. The clips are named sound events; the sound output gives them
// their voices.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

class HitReaction : public fw::Component {
public:
    float knockback = 0.6f;      // metres, over kShoveSeconds
    float flashSeconds = 0.12f;  // real seconds
    fw::Color flashColor{1, 0.3f, 0.25f, 1};
    float hitStopSeconds = 0.07f;  // real seconds
    float hitStopScale = 0.05f;    // time scale during the hit-stop
    float shake = 0.2f;            // metres of camera shake per hit
    std::shared_ptr<const fw::AudioClip> hitClip = Clip("BiteHit", 0.3f);
    std::shared_ptr<const fw::AudioClip> missClip = Clip("BiteMiss", 0.25f);
    std::shared_ptr<const fw::AudioClip> killClip = Clip("kill_sting", 0.6f);
    float killStopSeconds = 0.35f;  // real seconds
    float killStopScale = 0.3f;
    bool feelsHits = false;

    static constexpr float kShoveSeconds = 0.12f;

    // A bite from a biter standing at `from` landed on this body; a killing bite drops it where it
    // stands (`shove` false), over its eat zone, and when the wolf made the kill (`kill`) plays its beat.
    void Struck(fw::Vec3 from, bool shove = true, bool kill = false);
    // A bite of this body's found nothing.
    void Missed();

    bool flashing() const { return !saved_.empty() || !savedSkins_.empty(); }
    static bool hitStopping();

    void OnDisabled() override;

    static std::shared_ptr<const fw::AudioClip> Clip(const char* name, float seconds) {
        return std::make_shared<const fw::AudioClip>(fw::AudioClip{name, seconds});
    }

private:
    fw::Sequence Flash();
    fw::Sequence Shove(fw::Vec3 away);
    fw::Sequence HitStop(float seconds);
    void EndFlash();
    void EndHitStop();
    void Play(const std::shared_ptr<const fw::AudioClip>& clip);

    std::vector<std::pair<fw::Handle<fw::ShapeRenderer>, fw::Color>> saved_;  // colours under the flash
    std::vector<std::pair<fw::Handle<fw::SkinnedMeshRenderer>, fw::Color>> savedSkins_;
    fw::SequenceHandle flash_;
    float scaleBefore_ = 1, scaleDipped_ = 1;
    // The body whose hit-stop holds the time scale; one at a time, so hits in a row never stack dips.
    static inline fw::Handle<HitReaction> stopping_;
};
