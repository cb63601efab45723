// Front of the engine's audio mixer: typed groups, each exposing its volume as a parameter in decibels
// that is set and read by name, and the linear gain a group plays at. Levels are kept within
// [kMixerFloorDb, kMixerCeilingDb]; anything below the floor, minus infinity and NaN included, is silence
// at the floor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

inline constexpr float kMixerFloorDb = -80.0f;
inline constexpr float kMixerCeilingDb = 20.0f;

// The group a source plays through (AudioSource::outputGroup); None goes straight out at full level.
enum class MixerGroup : std::uint8_t { None, Music, Sound };

// The volume curve, both halves: a slider value v (linear, 1 = full) sets its group to `factor` ×
// log10(v) dB (single precision; 0 gives minus infinity), and a level of L dB plays at 10^(L/20). With
// the settings' factor of 40 a slider at v plays at v²: halfway sounds a quarter as strong, which the ear
// takes for about half as loud.
inline constexpr float kSliderDecibelFactor = 40.0f;
float SliderDecibels(float value, float factor = kSliderDecibelFactor);
// Exactly 0 at or below the floor.
float DecibelGain(float decibels);

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // False when no group exposes `parameter`.
    virtual bool SetFloat(const std::string& parameter, float decibels) = 0;
    virtual bool GetFloat(const std::string& parameter, float& decibels) const = 0;
    // The linear gain `group` plays at now; 1 for None and for a group this mixer does not hold.
    virtual float Gain(MixerGroup group) const = 0;
};

class NullAudioMixer : public AudioMixer {
public:
    bool SetFloat(const std::string&, float) override { return false; }
    bool GetFloat(const std::string&, float&) const override { return false; }
    float Gain(MixerGroup) const override { return 1; }
};

// The mixer the game runs: plain groups with one exposed volume each. Tests read the levels back (it
// serves as the test double as well).
class GroupMixer : public AudioMixer {
public:
    // The parameters the game's mixer exposes.
    static constexpr const char* kMusicParameter = "MusicVol";
    static constexpr const char* kSoundParameter = "SoundVol";

    struct Group {
        MixerGroup group;
        std::string parameter;  // exposed volume parameter, decibels
        float decibels = 0;
    };

    // The game's mixer: Music exposing "MusicVol" and Sound exposing "SoundVol", both at 0 dB.
    static GroupMixer Standard();

    void AddGroup(MixerGroup group, std::string parameter, float decibels = 0);
    bool SetFloat(const std::string& parameter, float decibels) override;
    bool GetFloat(const std::string& parameter, float& decibels) const override;
    float Gain(MixerGroup group) const override;

private:
    std::vector<Group> groups_;
};

// The installed mixer of the current engine, or a process-wide null one.
AudioMixer& Audio();

}  // namespace fw
