// Music and sound-effect volume: each slider, its mixer group level and its stored value kept in step,
// and the stored values restored at start. Slider values are linear, 1.0 = full volume.
#pragma once

#include <memory>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Slider.h"

class Mixer : public fw::Component {
public:
    static inline fw::Handle<Mixer> instance;

    // The exposed parameters of the game's mixer, decibels: "MusicVol" and "SoundVol".
    static constexpr const char* MusicMixerKey = fw::GroupMixer::kMusicParameter;
    static constexpr const char* SoundMixerKey = fw::GroupMixer::kSoundParameter;
    static constexpr const char* MusicKey = "MusicVolume";  // float preference
    static constexpr const char* SoundKey = "SoundVolume";  // float preference

    std::shared_ptr<fw::AudioMixer> mixer;  // empty: the engine's installed mixer
    fw::Handle<fw::Slider> MusicSlider, SoundSlider;

    void OnCreated() override;
    void Start() override;

    void Music(float value);
    void Sound(float value);

    // The volume curve (fw::SliderDecibels), 40 × log10(value): 1 → 0 dB, 0.5 → about −12.04 dB, 0.1 →
    // −40 dB. A value of 0 gives minus infinity, which the mixer takes as its floor of −80 dB.
    static float VolumeToDecibels(float value);
    fw::AudioMixer& Output() const;

private:
    void Restore(const char* key, const fw::Handle<fw::Slider>& slider, void (Mixer::*apply)(float));
    void Apply(const char* parameter, const fw::Handle<fw::Slider>& slider, const char* key, float value);
};
