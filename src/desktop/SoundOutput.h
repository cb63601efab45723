// The desktop's sound, through OpenAL Soft: each AudioSource gets a voice that plays its clip as the
// game starts and stops it, and its one-shots over it. A clip's sound is made by code from its name
// (content/audio). Every frame a voice's gain follows its source's volume times the level of its mixer
// group, so the settings' sliders act on what is already playing; spatial sources are placed at their
// objects, heard from the active camera. The mix leaves through the master bus (MasterLimiter: headroom
// and a limiter) to the speaker. Without an audio device the game plays silently.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/audio/Pcm.h"
#include "engine/AudioSource.h"
#include "engine/Handle.h"

namespace fw {

class Engine;

class SoundOutput {
public:
    static constexpr int kLoopbackRate = content::Pcm::kRate;

    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens the default output device; false with `why` set when there is none.
    bool Open(std::string& why);
    // A device that plays into Mix instead of a speaker (tests, recordings).
    bool OpenLoopback(std::string& why);
    bool open() const;

    // After each engine step: starts, stops and updates the voices of the sources.
    void Collect(const Engine& engine);
    // Loopback only: renders the next `frames` samples through the master bus, mono (the mean of the two
    // channels), or interleaved stereo.
    void Mix(float* out, int frames);
    void MixStereo(float* out, int frames);
    // Waits for the sounds still being made on the worker (long loops), then starts what waited on them.
    void FinishLoading(const Engine& engine);
    // The sounds made and kept for reuse.
    std::size_t keptSounds() const { return buffers_.size(); }

private:
    struct Device;
    struct Voice {
        Handle<AudioSource> source;
        unsigned main = 0;        // the source's own clip
        std::string pendingClip;  // a loop waiting for its sound to be made
        std::vector<unsigned> shots;
    };
    unsigned Buffer(const std::string& name, float length, bool& ready);
    void Start(Voice& voice, const AudioClip& clip, bool loop);
    void Shot(Voice& voice, const AudioClip& clip);
    void Place(const AudioSource& source, Voice& voice, float gain);
    void PlaceListener(const Engine& engine);
    void Release(Voice& voice);
    void DropUnheldLoops();

    std::unique_ptr<Device> device_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<std::string, unsigned> buffers_;
    std::unordered_map<std::string, std::future<content::Pcm>> making_;
    std::unordered_set<std::string> unknown_;  // clip names with no recipe, reported once each
    std::uint64_t heard_ = 0;                  // AudioSource stamps up to this one were handled
};

}  // namespace fw
