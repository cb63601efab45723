// Front of the engine's audio mixer: groups whose volume is an exposed parameter in decibels, set and
// read by name. Levels are kept within [kMixerFloorDb, kMixerCeilingDb]; anything below the floor,
// minus infinity and NaN included, is silence at the floor.
#pragma once

#include <string>
#include <vector>

namespace fw {

inline constexpr float kMixerFloorDb = -80.0f;
inline constexpr float kMixerCeilingDb = 20.0f;

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // False when no group exposes `parameter`.
    virtual bool SetFloat(const std::string& parameter, float decibels) = 0;
    virtual bool GetFloat(const std::string& parameter, float& decibels) const = 0;
};

class NullAudioMixer : public AudioMixer {
public:
    bool SetFloat(const std::string&, float) override { return false; }
    bool GetFloat(const std::string&, float&) const override { return false; }
};

// The mixer the game runs: plain groups with one exposed volume each. The sound output reads the
// linear gains; tests read the levels back (it serves as the test double as well).
class GroupMixer : public AudioMixer {
public:
    struct Group {
        std::string name;
        std::string parameter;  // exposed volume parameter, decibels
        float decibels = 0;
    };

    // The game's mixer: "Music" exposing "MusicVol" and "SFX" exposing "SoundVol", both at 0 dB.
    static GroupMixer Standard();

    void AddGroup(std::string name, std::string parameter, float decibels = 0);
    bool SetFloat(const std::string& parameter, float decibels) override;
    bool GetFloat(const std::string& parameter, float& decibels) const override;
    // 10^(dB/20); exactly 0 at the floor.
    float LinearGain(const std::string& groupName) const;
    const std::vector<Group>& groups() const { return groups_; }

private:
    std::vector<Group> groups_;
};

// The installed mixer of the current engine, or a process-wide null one.
AudioMixer& Audio();

}  // namespace fw
