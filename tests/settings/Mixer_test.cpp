/*
 * Checks the path from a volume slider through the stored preference to a mixer level in decibels,
 * and from there to the gain. The first test exercises the conversion and the mixer directly; the
 * others run a Mixer component wired to two sliders. Volumes to be restored must be stored before
 * MakeMixer, whose single frame applies them.
 */
#include "settings/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

class MixerTest : public fw::testing::EngineTest {
protected:
    MixerTest() { eng().services.mixer = mixer_; }
    Mixer& MakeMixer() {
        music_ = &eng().CreateObject("music").AddComponent<fw::Slider>();
        sound_ = &eng().CreateObject("sound").AddComponent<fw::Slider>();
        // Registered before the component exists, so that the notice raised while restoring the
        // stored value is counted too.
        music_->onValueChanged.AddListener([this](float) { ++musicNotices_; });
        Mixer& m = fw::testing::Spawn<Mixer>(eng(), "mixer", [&](Mixer& x) {
            x.MusicSlider = music_->HandleTo<fw::Slider>();
            x.SoundSlider = sound_->HandleTo<fw::Slider>();
        });
        Frames(1);
        return m;
    }
    float Level(const char* parameter) const {
        // Starts at 123 so that an output left unwritten can't pass for 0 dB.
        float db = 123;
        EXPECT_TRUE(mixer_->GetFloat(parameter, db));
        return db;
    }
    std::shared_ptr<fw::GroupMixer> mixer_ = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
    fw::Slider* music_ = nullptr;
    fw::Slider* sound_ = nullptr;
    int musicNotices_ = 0;
};

TEST(MixerLevels, FortyTimesLog10WithTheFloorForSilence) {
    // The gain a slider value plays at is its square: 40 dB per decade there, 20 back.
    struct Case {
        // For 0.5, 40 * log10 gives -12.04 dB, and 20 dB per decade on the way back gives 0.25. At
        // 0.01 the level reaches the -80 dB floor, which plays as full silence instead of a gain
        // of 0.0001.
        float value, decibels, gain;
    } cases[] = {{1.0f, 0.0f, 1.0f},
                 {0.5f, -12.0412f, 0.25f},
                 {0.1f, -40.0f, 0.01f},
                 {0.01f, -80.0f, 0.0f},
                 {0.0f, -80.0f, 0.0f}};
    auto mixer = fw::GroupMixer::Standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        mixer.SetFloat("MusicVol", Mixer::VolumeToDecibels(c.value));
        float db = 0;
        ASSERT_TRUE(mixer.GetFloat("MusicVol", db));
        EXPECT_NEAR(db, c.decibels, 1e-3);
        EXPECT_NEAR(mixer.Gain(fw::MixerGroup::Music), c.gain, 1e-5);
        EXPECT_EQ(mixer.Gain(fw::MixerGroup::Sound), 1.0f) << "the other group is untouched";
    }
    EXPECT_EQ(mixer.Gain(fw::MixerGroup::None), 1.0f);
    EXPECT_EQ(fw::NullAudioMixer().Gain(fw::MixerGroup::Music), 1.0f);
    // The conversion itself returns minus infinity for 0; the limit of -80 dB is applied by the
    // mixer when the level is set.
    EXPECT_TRUE(std::isinf(Mixer::VolumeToDecibels(0)));
    EXPECT_EQ(mixer.Gain(fw::MixerGroup::Music), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchVol", 0));
}

TEST_F(MixerTest, FirstStartStoresFullVolumeForBoth) {
    MakeMixer();
    EXPECT_EQ(eng().prefs().GetFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(eng().prefs().GetFloat("SoundVolume"), 1.0f);
    EXPECT_EQ(Level("MusicVol"), 0.0f);
    EXPECT_EQ(Level("SoundVol"), 0.0f);
    EXPECT_EQ(music_->value(), 1.0f);
}

TEST_F(MixerTest, StoredValuesAreRestoredAndTheSliderSettles) {
    eng().prefs().SetFloat("MusicVolume", 0.1f);
    // A stored 0 is a choice of silence and must not be replaced by the full volume of a first
    // start.
    eng().prefs().SetFloat("SoundVolume", 0.0f);
    MakeMixer();
    EXPECT_EQ(musicNotices_, 1) << "the slider notifies once, then the value no longer differs";
    EXPECT_EQ(music_->value(), 0.1f);
    EXPECT_NEAR(Level("MusicVol"), -40.0f, 1e-4);
    EXPECT_EQ(Level("SoundVol"), fw::kMixerFloorDb);
    EXPECT_EQ(eng().prefs().GetFloat("SoundVolume"), 0.0f);
}

TEST_F(MixerTest, MovingOneSliderLeavesTheOtherGroup) {
    MakeMixer();
    // Changed behind the component's back: if moving the music slider also reapplied the sound
    // volume, its level would fall to about -6.2 dB, and if it saved both sliders, 0.7 would be
    // overwritten with 1.
    eng().prefs().SetFloat("SoundVolume", 0.7f);
    music_->Drag(0.5f);
    EXPECT_NEAR(Level("MusicVol"), -12.0412f, 1e-3);
    EXPECT_EQ(eng().prefs().GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(Level("SoundVol"), 0.0f);
    EXPECT_EQ(eng().prefs().GetFloat("SoundVolume"), 0.7f);
}

}  // namespace
