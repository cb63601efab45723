// Audio source and clips. Clips are data: the desktop front end plays their sound; headless a source
// only keeps time, so what it plays can be checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioMixer.h"
#include "engine/Registry.h"

namespace fw {

struct AudioClip {
    std::string name;
    float length = 1;  // seconds
};

// Sources on active objects, enabled, are in engine().registries.Of<AudioSource>().
class AudioSource : public Listed<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    // The mixer group it plays through, whose level scales it.
    MixerGroup outputGroup = MixerGroup::None;
    // Heard from where its object stands (louder near the listener, panned to its side); otherwise
    // the same everywhere, as music and the interface are.
    bool spatial = false;
    // Starts its clip each time it is enabled (music and beds that come with their scene or place).
    bool playOnEnable = false;

    // Starts `clip` from its beginning, replacing what this source plays.
    void Play();
    void Stop();
    // Plays `once` over whatever this source plays, without touching `clip`.
    void PlayOneShot(std::shared_ptr<const AudioClip> once);

    bool isPlaying() const;
    void OnEnabled() override;
    int playCount() const { return playCount_; }  // Play calls that started a clip
    int oneShotCount() const { return oneShotCount_; }
    const std::shared_ptr<const AudioClip>& lastOneShot() const { return lastOneShot_; }
    // Where the latest Play and one-shot of this source stand in the order of every start of every source
    // of the process (0: none yet). A front end that remembers latestStamp() after each pass sounds
    // just what started since, without looking at the sources that are off.
    std::uint64_t playStamp() const { return playStamp_; }
    std::uint64_t oneShotStamp() const { return oneShotStamp_; }
    static std::uint64_t latestStamp() { return stamps_; }

private:
    double endsAt_ = -1;  // scaled time the clip ends; looping clips never do
    bool playing_ = false;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::shared_ptr<const AudioClip> lastOneShot_;
    std::uint64_t playStamp_ = 0;
    std::uint64_t oneShotStamp_ = 0;
    inline static std::uint64_t stamps_ = 0;
};

}  // namespace fw
