/*
 * Converts slider values to decibels and decibels to linear gain, and keeps one level per group.
 * SetFloat finds a group by parameter name and stores its limited level; Gain finds it by group
 * and converts that level.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace fw {

// At factor 40 a slider at 0.1 gives -40 dB, a gain of 0.01. A negative value gives NaN, which
// SetFloat turns into the floor.
float SliderDecibels(float value, float factor) { return factor * std::log10(value); }

float DecibelGain(float decibels) {
    if (!(decibels > kMixerFloorDb)) return 0;  // NaN included
    return std::pow(10.0f, std::min(decibels, kMixerCeilingDb) / 20.0f);
}

GroupMixer GroupMixer::Standard() {
    GroupMixer m;
    m.AddGroup(MixerGroup::Music, kMusicParameter);
    m.AddGroup(MixerGroup::Sound, kSoundParameter);
    return m;
}

void GroupMixer::AddGroup(MixerGroup group, std::string parameter, float decibels) {
    groups_.push_back({group, std::move(parameter), 0});
    // Set by name so that the starting level is limited too; this relies on parameter names being
    // unique.
    SetFloat(groups_.back().parameter, decibels);
}

bool GroupMixer::SetFloat(const std::string& parameter, float decibels) {
    auto g = std::find_if(groups_.begin(), groups_.end(),
                          [&](const Group& x) { return x.parameter == parameter; });
    if (g == groups_.end()) return false;
    // NaN is tested first because clamp would pass it through.
    g->decibels = std::isnan(decibels) ? kMixerFloorDb : std::clamp(decibels, kMixerFloorDb, kMixerCeilingDb);
    return true;
}

bool GroupMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto g = std::find_if(groups_.begin(), groups_.end(),
                          [&](const Group& x) { return x.parameter == parameter; });
    if (g == groups_.end()) return false;
    decibels = g->decibels;
    return true;
}

float GroupMixer::Gain(MixerGroup group) const {
    auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) { return x.group == group; });
    return group == MixerGroup::None || g == groups_.end() ? 1.0f : DecibelGain(g->decibels);
}

AudioMixer& Audio() { return InstalledOr<NullAudioMixer>(&Services::mixer); }

}  // namespace fw
