/*
 * Keeps one level in decibels per volume group and converts it to a linear gain on request.
 * AddGroup stores the group first and then sets its level through SetFloat, so starting levels
 * obey the same limits as later ones. Levels are found by parameter and gains by group name, the
 * first match winning.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace fw {

GroupMixer GroupMixer::Standard() {
    GroupMixer m;
    m.AddGroup("Music", "MusicVol");
    m.AddGroup("SFX", "SoundVol");
    return m;
}

void GroupMixer::AddGroup(std::string name, std::string parameter, float decibels) {
    groups_.push_back({std::move(name), std::move(parameter), 0});
    SetFloat(groups_.back().parameter, decibels);
}

bool GroupMixer::SetFloat(const std::string& parameter, float decibels) {
    auto g = std::find_if(groups_.begin(), groups_.end(),
                          [&](const Group& x) { return x.parameter == parameter; });
    if (g == groups_.end()) return false;
    // NaN is tested first because it compares false with both bounds, so clamp would let it
    // through.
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

float GroupMixer::LinearGain(const std::string& groupName) const {
    auto g =
        std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) { return x.name == groupName; });
    // -80 dB would otherwise still give a gain of 0.0001.
    if (g == groups_.end() || g->decibels <= kMixerFloorDb) return 0;
    return std::pow(10.0f, g->decibels / 20.0f);
}

AudioMixer& Audio() { return InstalledOr<NullAudioMixer>(&Services::mixer); }

}  // namespace fw
