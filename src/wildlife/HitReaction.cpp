/*
 * Struck starts the sounds, flash, shove, hit-stop and camera shake together, and the timed ones
 * run on as sequences in real time, so the slowed game does not stretch them. Flash colours are
 * saved per body, but the time scale belongs to the whole game, so the static stopping_ names the
 * body that lowered it. Disabling the component puts both back at once.
 */
#include "wildlife/HitReaction.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/OrbitCameraRig.h"
#include "engine/navigation/NavMeshSurface.h"
#include "hunt/ScreenIndicators.h"
#include "settings/Vibrationscript.h"

bool HitReaction::hitStopping() { return static_cast<bool>(stopping_); }

void HitReaction::Struck(fw::Vec3 from, bool shove, bool kill) {
    if (!isActiveAndEnabled()) return;
    Play(hitClip);
    if (kill) Play(killClip);
    if (feelsHits) {
        Vibrationscript::HeavyPulseIfOn();
        fw::ScreenIndicators::WarnAll(engine(), from);
    }

    // Colours are saved only when no flash is up; otherwise a second hit would save the flash
    // colour as the original and the body would stay tinted.
    if (!flashing()) {
        for (auto* shape : object().GetComponentsInChildren<fw::ShapeRenderer>()) {
            saved_.emplace_back(shape->HandleTo<fw::ShapeRenderer>(), shape->color);
            shape->color = flashColor;
        }
        for (auto* skin : object().GetComponentsInChildren<fw::SkinnedMeshRenderer>()) {
            savedSkins_.emplace_back(skin->HandleTo<fw::SkinnedMeshRenderer>(), skin->tint);
            skin->tint = flashColor;
        }
    }
    if (flash_.IsValid()) StopSequence(flash_);  // a second hit keeps the flash up a little longer
    flash_ = StartSequence(Flash());

    fw::Vec3 away = object().position() - from;
    away.y = 0;
    // Within 1 mm of the biter on the level there is no usable direction to normalize, so the
    // shove is left out.
    if (shove && away.SqrLength() > 1e-6f) StartSequence(Shove(away.Normalized()));

    auto& time = engine().time;
    // A game standing at scale 0 is left alone. From scale 1 the defaults dip to 0.05 for a hit
    // and 0.3 for a kill.
    if (!stopping_ && time.timeScale > 0) {
        stopping_ = HandleTo<HitReaction>();
        scaleBefore_ = time.timeScale;
        scaleDipped_ = scaleBefore_ * (kill ? killStopScale : hitStopScale);
        time.timeScale = scaleDipped_;
        StartSequence(HitStop(kill ? killStopSeconds : hitStopSeconds));
    }
    if (auto* rig = engine().FindObjectOfType<fw::OrbitCameraRig>()) rig->Shake(shake);
}

void HitReaction::Missed() {
    fw::Log::Debug(object().name + " missed");
    if (isActiveAndEnabled()) Play(missClip);
}

void HitReaction::Play(const std::shared_ptr<const fw::AudioClip>& clip) {
    auto* source = GetComponent<fw::AudioSource>();
    if (source && clip) source->PlayOneShot(clip);
}

fw::Sequence HitReaction::Flash() {
    co_await fw::WaitRealtime{flashSeconds};
    EndFlash();
}

void HitReaction::EndFlash() {
    for (auto& [shape, color] : saved_)
        if (shape) shape->color = color;
    saved_.clear();
    for (auto& [skin, tint] : savedSkins_)
        if (skin) skin->tint = tint;
    savedSkins_.clear();
}

// In real time, so the shove plays out through the hit-stop rather than after it.
fw::Sequence HitReaction::Shove(fw::Vec3 away) {
    float moved = 0;
    while (moved < knockback) {
        const float dt = engine().time.unscaledDeltaTime;
        // The minimum makes the steps add up to knockback: with the defaults and frames of 0.05 s
        // they are 0.25, 0.25 and the remaining 0.1 m.
        const float step = std::min(knockback - moved, knockback * std::max(dt, 0.0f) / kShoveSeconds);
        fw::Vec3 to = object().position() + away * step;
        fw::Vec3 onMesh;
        if (fw::NavMesh* mesh = fw::NavMeshSurface::Current(); mesh && mesh->Project(to, &onMesh))
            to = onMesh;
        object().SetPosition(to);
        // Counts the step asked for, not the ground gained, so the loop still ends when the mesh
        // edge holds the body back.
        moved += step;
        co_await fw::NextFrame{};
    }
}

fw::Sequence HitReaction::HitStop(float seconds) {
    co_await fw::WaitRealtime{seconds};
    EndHitStop();
}

// Only the dip is undone: a pause or a revive offer that set the scale meanwhile keeps its own.
void HitReaction::EndHitStop() {
    // OnDisabled calls this for a body that may never have lowered the scale, so anyone but the
    // holder leaves it untouched.
    if (stopping_.Get() != this) return;
    auto& time = engine().time;
    if (time.timeScale == scaleDipped_) time.timeScale = scaleBefore_;
    stopping_ = {};
}

void HitReaction::OnDisabled() {
    EndFlash();
    EndHitStop();
}
