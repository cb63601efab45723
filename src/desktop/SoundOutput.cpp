#include "desktop/SoundOutput.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace fw {
namespace {

constexpr float kToneSeconds = 0.35f;
constexpr float kShortestTone = 0.06f;
constexpr float kHeadroom = 0.3f;  // several tones at once stay clear of clipping

// A pentatonic scale over two octaves from C5: any two clips sound pleasant together.
constexpr std::array<float, 10> kNotes = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f,
                                          1046.5f, 1174.7f, 1318.5f, 1568.0f, 1760.0f};

// Keeps the device's callback off the synthesiser while the main thread changes it.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SoundOutput::~SoundOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SoundOutput::Open(std::string& why) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = ToneSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        why = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundOutput::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SoundOutput*>(self)->synth_.Render(reinterpret_cast<float*>(stream),
                                                   bytes / static_cast<int>(sizeof(float)));
}

void SoundOutput::Mix(float* out, int frames) {
    AudioLock lock(device_);
    synth_.Render(out, frames);
}

float SoundOutput::FrequencyOf(const AudioClip& clip) {
    return kNotes[std::hash<std::string>{}(clip.name) % kNotes.size()];
}

void SoundOutput::Collect(const Engine& engine) {
    // What a source started while it was off is passed over with the stamps, never sounded later.
    for (AudioSource* s : engine.registries.Of<AudioSource>()) {
        if (s->playStamp() > heard_ && s->clip) Sound(engine, *s, *s->clip);
        if (s->oneShotStamp() > heard_ && s->lastOneShot()) Sound(engine, *s, *s->lastOneShot());
    }
    heard_ = AudioSource::latestStamp();
}

void SoundOutput::Sound(const Engine& engine, const AudioSource& source, const AudioClip& clip) {
    float group = 1;
    if (!source.outputGroup.empty())
        if (auto* mixer = dynamic_cast<const GroupMixer*>(engine.services.mixer.get()))
            group = mixer->LinearGain(source.outputGroup);
    const float gain = std::clamp(source.volume, 0.0f, 1.0f) * group * kHeadroom;
    const float seconds = std::clamp(clip.length, kShortestTone, kToneSeconds);
    AudioLock lock(device_);
    synth_.Start(FrequencyOf(clip), seconds, gain);
}

}  // namespace fw
