#include "settings/Mixer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

void Mixer::OnCreated() {
    if (!instance) instance = HandleTo<Mixer>();
}

void Mixer::Start() {
    Restore(MusicKey, MusicSlider, &Mixer::Music);
    Restore(SoundKey, SoundSlider, &Mixer::Sound);
}

void Mixer::Restore(const char* key, const fw::Handle<fw::Slider>& slider, void (Mixer::*apply)(float)) {
    const bool stored = engine().prefs().HasKey(key);
    if (slider) slider->onValueChanged.AddCall(*this, apply);
    if (!stored) engine().prefs().SetFloat(key, 1.0f);
    (this->*apply)(engine().prefs().GetFloat(key));
}

void Mixer::Music(float value) { Apply(MusicMixerKey, MusicSlider, MusicKey, value); }

void Mixer::Sound(float value) { Apply(SoundMixerKey, SoundSlider, SoundKey, value); }

void Mixer::Apply(const char* parameter, const fw::Handle<fw::Slider>& slider, const char* key, float value) {
    // NaN differs from itself, so the slider would notify (and re-enter here) without end.
    if (!std::isfinite(value)) {
        fw::Log::Debug(std::string("mixer: ") + key + " is no number; left as it is");
        return;
    }
    Output().SetFloat(parameter, VolumeToDecibels(value));
    // Notifies (and so re-enters here) only when the value differs, so a restore settles.
    if (slider) slider->SetValue(value);
    engine().prefs().SetFloat(key, value);
}

float Mixer::VolumeToDecibels(float value) { return fw::SliderDecibels(value); }

fw::AudioMixer& Mixer::Output() const { return mixer ? *mixer : fw::Audio(); }
