/*
 * Tracks playback by the scaled clock alone: Play notes when the clip will end and isPlaying
 * compares that with the current time, so nothing runs per frame.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

void AudioSource::Play() {
    if (!clip) {
        Log::Debug(object().name + ": audio source has no clip to play");
        return;
    }
    playing_ = true;
    endsAt_ = engine().time.time + clip->length;
    ++playCount_;
    playStamp_ = ++stamps_;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::OnEnabled() {
    if (playOnEnable && clip) Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> once) {
    if (!once) {
        Log::Debug(object().name + ": one-shot without a clip");
        return;
    }
    lastOneShot_ = std::move(once);
    ++oneShotCount_;
    oneShotStamp_ = ++stamps_;
}

bool AudioSource::isPlaying() const {
    // playing_ stays true after a clip runs out; the end time is what ends it.
    return playing_ && isActiveAndEnabled() && (loop || engine().time.time < endsAt_);
}

}  // namespace fw
