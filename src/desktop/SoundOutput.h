// The desktop's sound: each time an AudioSource starts a clip or a one-shot, a short tone named by the
// clip (the same clip always sounds the same note) plays, scaled by the source's volume and by the
// level of its mixer group. Without an audio device (a server, SDL_AUDIODRIVER=dummy with no output)
// the tones are still mixed, and go nowhere.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "desktop/ToneSynth.h"
#include "engine/AudioSource.h"

namespace fw {

class Engine;

class SoundOutput {
public:
    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens the default output device; false with `why` set when there is none.
    bool Open(std::string& why);
    // After each engine step: plays what the sources started since the last call.
    void Collect(const Engine& engine);
    // Mixes the next samples (the device's callback; tests call it directly).
    void Mix(float* out, int frames);

    // The note of a clip, from its name.
    static float FrequencyOf(const AudioClip& clip);

private:
    void Sound(const Engine& engine, const AudioSource& source, const AudioClip& clip);
    static void Callback(void* self, Uint8* stream, int bytes);

    ToneSynth synth_;
    std::uint64_t heard_ = 0;  // AudioSource stamps up to this one were handled
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace fw
