#include "desktop/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no extensions header and no loopback device.
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "content/audio/SoundRecipes.h"
#include "desktop/CameraView.h"
#include "desktop/MasterLimiter.h"
#include "engine/AudioMixer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {
namespace {

constexpr int kShotsPerVoice = 4;        // a fifth shot at once cuts the oldest
constexpr float kReferenceDistance = 4;  // metres at which a spatial sound plays at its own gain
constexpr float kMaxDistance = 80;       // metres beyond which it grows no quieter

bool IsLoopClip(const std::string& name) {
    return name.rfind("music", 0) == 0 || name.rfind("ambient", 0) == 0;
}

// The engine's frame is left-handed (+Z forward), OpenAL's right-handed.
void ToAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// A source with the distance fall-off every voice shares, set once rather than every frame.
unsigned NewSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    // Under the clamped inverse model, with OpenAL's default roll-off, the gain is 4 / distance:
    // 0.5 at 8 m and 0.05 from 80 m on.
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    return source;
}

bool Playing(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace

// OpenAL mixes into a loopback device that the master bus renders from: in the speaker's callback
// (SDL's audio thread) or, for tests, in Mix. OpenAL Soft's loopback rendering may run beside the main
// thread's source updates, as its own mixer thread would.
struct SoundOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    MasterLimiter limiter{kLoopbackRate};
    SDL_AudioDeviceID speaker = 0;
    bool audioSubsystem = false;

    ~Device() {
        if (speaker) SDL_CloseAudioDevice(speaker);  // no callback runs past here
        if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
    bool OpenLoopback(std::string& why) {
#ifdef __EMSCRIPTEN__
        why = "OpenAL has no loopback device";
        return false;
#else
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            why = "OpenAL has no loopback device";
            return false;
        }
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device = open ? open(nullptr) : nullptr;
        if (!device || !render) {
            why = "cannot open the OpenAL loopback device";
            return false;
        }
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kLoopbackRate,
                                     0};
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            why = "cannot create an OpenAL context";
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
#endif
    }
    // Interleaved stereo through the master bus.
    void Render(float* stereo, int frames) {
        render(device, stereo, frames);
        limiter.Process(stereo, frames);
    }
    static void Callback(void* self, Uint8* bytes, int length) {
        static_cast<Device*>(self)->Render(reinterpret_cast<float*>(bytes),
                                           length / static_cast<int>(2 * sizeof(float)));
    }
#ifdef __EMSCRIPTEN__
    // A browser's OpenAL plays on Web Audio and has no loopback device: its own device is the speaker,
    // and the page's audio starts with the player's first tap or key, as browsers require.
    bool OpenDirect(std::string& why) {
        device = alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (!context || !alcMakeContextCurrent(context)) {
            why = "no Web Audio output";
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }
#endif
    bool OpenSpeaker(std::string& why) {
        audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!audioSubsystem) {
            why = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{}, got{};
        want.freq = kLoopbackRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &Device::Callback;
        want.userdata = this;
        speaker = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (!speaker) {
            why = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(speaker, 0);
        return true;
    }
};

SoundOutput::SoundOutput() = default;

// Runs while `device_` still holds the context. Voices go before buffers because OpenAL refuses to
// delete a buffer that a source still uses.
SoundOutput::~SoundOutput() {
    for (auto& [source, voice] : voices_) Release(voice);
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    for (auto& [name, job] : making_) job.wait();
}

bool SoundOutput::open() const { return device_ && device_->context; }

bool SoundOutput::Open(std::string& why) {
    auto d = std::make_unique<Device>();
#ifdef __EMSCRIPTEN__
    if (!d->OpenDirect(why)) return false;
#else
    if (!d->OpenLoopback(why) || !d->OpenSpeaker(why)) return false;
#endif
    device_ = std::move(d);
    return true;
}

bool SoundOutput::OpenLoopback(std::string& why) {
    auto d = std::make_unique<Device>();
    if (!d->OpenLoopback(why)) return false;
    device_ = std::move(d);
    return true;
}

void SoundOutput::MixStereo(float* out, int frames) {
    if (!open() || device_->speaker || frames <= 0) {
        std::fill(out, out + std::max(frames, 0) * 2, 0.0f);
        return;
    }
    device_->Render(out, frames);
}

void SoundOutput::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    MixStereo(stereo.data(), frames);
    for (int i = 0; i < frames; ++i) out[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
}

unsigned SoundOutput::Buffer(const std::string& name, float length, bool& ready) {
    // One-shot recipes may fit the clip's length, so it is part of the key.
    const std::string key = name + "#" + std::to_string(std::lround(length * 100));
    ready = true;
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
    if (!content::KnownClip(name) && unknown_.insert(name).second)
        Log::Error("sound: no recipe for the clip \"" + name + "\"; it plays as a plain tone");
    auto job = making_.find(key);
    if (job == making_.end() && IsLoopClip(name)) {
        // Long loops are made on a worker so a scene's first frame does not wait for its music.
        making_.emplace(key, std::async(std::launch::async,
                                        [name, length] { return content::SynthesizeClip(name, length); }));
        ready = false;
        return 0;
    }
    content::Pcm pcm;
    if (job != making_.end()) {
        if (job->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ready = false;
            return 0;
        }
        pcm = job->second.get();
        making_.erase(job);
    } else {
        pcm = content::SynthesizeClip(name, length);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), content::Pcm::kRate);
    buffers_.emplace(key, buffer);
    return buffer;
}

// Restarts the voice's main source with `clip`. The old sound stops first, since the buffer of a
// playing source cannot be changed. If the new sound is not ready, the voice stays silent and
// notes the name for Collect to retry.
void SoundOutput::Start(Voice& voice, const AudioClip& clip, bool loop) {
    bool ready = false;
    const unsigned buffer = Buffer(clip.name, clip.length, ready);
    if (!voice.main) voice.main = NewSource();
    alSourceStop(voice.main);
    voice.pendingClip.clear();
    if (!ready) {
        voice.pendingClip = clip.name;
        return;
    }
    alSourcei(voice.main, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice.main);
}

void SoundOutput::Shot(Voice& voice, const AudioClip& clip) {
    bool ready = false;
    const unsigned buffer = Buffer(clip.name, clip.length, ready);
    if (!ready) return;  // a loop played as a one-shot: skipped the first time, heard once it is made
    auto idle = std::find_if(voice.shots.begin(), voice.shots.end(), [](unsigned s) { return !Playing(s); });
    unsigned source = 0;
    if (idle != voice.shots.end()) {
        source = *idle;
    } else if (static_cast<int>(voice.shots.size()) < kShotsPerVoice) {
        source = NewSource();
        voice.shots.push_back(source);
    } else {
        // All are busy: [a, b, c, d] gives up a and becomes [b, c, d, a], so the next cut takes
        // another source.
        source = voice.shots.front();
        std::rotate(voice.shots.begin(), voice.shots.begin() + 1, voice.shots.end());
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
}

void SoundOutput::Release(Voice& voice) {
    if (voice.main) alDeleteSources(1, &voice.main);
    if (!voice.shots.empty()) alDeleteSources(static_cast<ALsizei>(voice.shots.size()), voice.shots.data());
    voice.main = 0;
    voice.shots.clear();
}

void SoundOutput::DropUnheldLoops() {
    // Music and ambience are megabytes each and belong to one scene: kept for every scene visited they
    // would pile up; made again on the worker if that scene comes back.
    std::unordered_set<unsigned> held;
    auto hold = [&](unsigned source) {
        ALint buffer = 0;
        if (source) alGetSourcei(source, AL_BUFFER, &buffer);
        if (buffer) held.insert(static_cast<unsigned>(buffer));
    };
    for (const auto& [source, voice] : voices_) {
        hold(voice.main);
        for (unsigned shot : voice.shots) hold(shot);
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (IsLoopClip(it->first) && !held.count(it->second)) {
            alDeleteBuffers(1, &it->second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// A non-spatial source sits at the origin relative to the listener, so neither camera movement nor
// distance changes it. Collect calls this after Start and Shot, so that sources created in the
// same pass are covered.
void SoundOutput::Place(const AudioSource& source, Voice& voice, float gain) {
    ALfloat at[3] = {0, 0, 0};
    if (source.spatial) ToAl(source.object().position(), at);
    auto place = [&](unsigned s) {
        alSourcef(s, AL_GAIN, gain);
        alSourcei(s, AL_SOURCE_RELATIVE, source.spatial ? AL_FALSE : AL_TRUE);
        alSourcefv(s, AL_POSITION, at);
    };
    if (voice.main) place(voice.main);
    for (unsigned s : voice.shots) place(s);
}

void SoundOutput::PlaceListener(const Engine& engine) {
    // Heard from where the window looks from.
    const Camera* camera = ActiveCamera(engine);
    if (!camera) return;
    const Object& o = camera->object();
    ALfloat at[3], forward[3], up[3];
    ToAl(o.position(), at);
    ToAl(o.forward(), forward);
    ToAl(o.up(), up);
    const ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, at);
    alListenerfv(AL_ORIENTATION, orientation);
}

// The first Collect queues jobs for loops just started, the wait lets them finish, and the second
// uploads them and starts the pending voices.
void SoundOutput::FinishLoading(const Engine& engine) {
    Collect(engine);
    for (auto& [key, job] : making_) job.wait();
    Collect(engine);
}

void SoundOutput::Collect(const Engine& engine) {
    if (!open()) return;
    // Voices of sources that are gone are freed; those of sources that are off fall silent (a sound
    // does not go on from a hidden object).
    bool released = false;
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* s = it->second.source.Get();
        if (!s) {
            Release(it->second);
            it = voices_.erase(it);
            released = true;
            continue;
        }
        if (!s->isActiveAndEnabled()) {
            if (it->second.main) alSourceStop(it->second.main);
            for (unsigned shot : it->second.shots) alSourceStop(shot);
            it->second.pendingClip.clear();
        }
        ++it;
    }
    if (released) DropUnheldLoops();
    PlaceListener(engine);
    // What a source started while it was off is passed over with the stamps, never sounded later.
    for (AudioSource* s : engine.registries.Of<AudioSource>()) {
        auto [it, fresh] = voices_.try_emplace(s);
        Voice& voice = it->second;
        if (fresh) voice.source = s->HandleTo<AudioSource>();
        const bool played = s->playStamp() > heard_, shot = s->oneShotStamp() > heard_;
        if (played && s->clip) Start(voice, *s->clip, s->loop);
        if (!played && !voice.pendingClip.empty() && s->clip && s->clip->name == voice.pendingClip)
            Start(voice, *s->clip, s->loop);
        if (shot && s->lastOneShot()) Shot(voice, *s->lastOneShot());
        if (voice.main && !s->isPlaying() && voice.pendingClip.empty()) alSourceStop(voice.main);
        const float group = engine.services.mixer ? engine.services.mixer->Gain(s->outputGroup) : 1.0f;
        const float gain = std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) * group : 0.0f;
        Place(*s, voice, gain);
    }
    heard_ = AudioSource::latestStamp();
}

}  // namespace fw
