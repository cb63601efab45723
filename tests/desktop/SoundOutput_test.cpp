#include "desktop/SoundOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using SoundOutputTest = EngineTest;

float Peak(SoundOutput& out) {
    std::vector<float> samples(ToneSynth::kSampleRate / 10);
    out.Mix(samples.data(), static_cast<int>(samples.size()));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST_F(SoundOutputTest, APlayedClipSoundsOnceAtItsSourceVolumeAndItsGroupsLevel) {
    struct Case {
        const char* what;
        const char* group;
        float groupDb;
        float volume;
        bool heard;
    } cases[] = {
        {"no group", "", -80, 1, true},
        {"group at 0 dB", "SFX", 0, 1, true},
        {"group at the floor", "SFX", -80, 1, false},
        {"muted source", "Music", 0, 0, false},
    };
    for (const Case& c : cases) {
        Engine fresh;
        auto mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
        mixer->SetFloat("SoundVol", c.groupDb);
        fresh.services.mixer = mixer;
        AudioSource& source = fresh.CreateObject("Howl").AddComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(AudioClip{"howl", 2});
        source.outputGroup = c.group;
        source.volume = c.volume;
        SoundOutput out;
        out.Collect(fresh);
        EXPECT_EQ(Peak(out), 0) << c.what << ": nothing played yet";
        source.Play();
        out.Collect(fresh);
        EXPECT_EQ(Peak(out) > 0.01f, c.heard) << c.what;
        out.Collect(fresh);
        for (int i = 0; i < 5; ++i) Peak(out);  // the tone dies away
        EXPECT_EQ(Peak(out), 0) << c.what << ": a play sounds once";
    }
}

TEST_F(SoundOutputTest, OneShotsSoundAndSourcesOnInactiveObjectsStaySilent) {
    AudioSource& coin = eng().CreateObject("Coin").AddComponent<AudioSource>();
    SoundOutput out;
    coin.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"coin", 0.2f}));
    out.Collect(eng());
    EXPECT_GT(Peak(out), 0.01f);

    for (int i = 0; i < 5; ++i) Peak(out);
    coin.object().SetActive(false);
    coin.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"coin", 0.2f}));
    out.Collect(eng());
    coin.object().SetActive(true);
    out.Collect(eng());
    EXPECT_EQ(Peak(out), 0) << "a shot fired while inactive is not replayed later";
}

}  // namespace
}  // namespace fw::testing
