/*
 * Measures what the sound output plays by rendering it into memory and taking the loudest sample.
 * A source's Play or PlayOneShot reaches the output when Collect, or FinishLoading in the loop
 * test, goes over the engine; Mix then renders it. The loopback device moves on only as samples
 * are pulled, so each Peak call both listens and lets time pass.
 */
#include "desktop/SoundOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

// A sound output on OpenAL's loopback device, so what it plays can be measured.
class SoundOutputTest : public EngineTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Open(SoundOutput& out) {
        std::string why;
        ASSERT_TRUE(out.OpenLoopback(why)) << why;
    }
    static float Peak(SoundOutput& out, float seconds = 0.1f) {
        // The length sets how far the sound moves on, so a Peak call whose result is dropped
        // simply skips that much time.
        std::vector<float> samples(static_cast<std::size_t>(SoundOutput::kLoopbackRate * seconds));
        out.Mix(samples.data(), static_cast<int>(samples.size()));
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    static std::shared_ptr<AudioClip> Clip(const char* name, float length) {
        return std::make_shared<AudioClip>(AudioClip{name, length});
    }
};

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
        // This sets the SFX group's level. The first row keeps it at -80 and is still heard, as
        // its source has no group; the Music row is silent through its source volume alone.
        mixer->SetFloat("SoundVol", c.groupDb);
        fresh.services.mixer = mixer;
        AudioSource& source = fresh.CreateObject("Howl").AddComponent<AudioSource>();
        source.clip = Clip("howl", 2);
        source.outputGroup = c.group;
        source.volume = c.volume;
        SoundOutput out;
        Open(out);
        out.Collect(fresh);
        EXPECT_EQ(Peak(out), 0) << c.what << ": nothing played yet";
        source.Play();
        out.Collect(fresh);
        EXPECT_EQ(Peak(out, 0.5f) > 0.01f, c.heard) << c.what;
        // Collecting again without a new Play must not start the clip a second time.
        out.Collect(fresh);
        // 0.5 + 2.5 seconds have now been rendered, past the clip's length of 2.
        Peak(out, 2.5f);  // the howl dies away
        EXPECT_EQ(Peak(out), 0) << c.what << ": a play sounds once";
    }
}

TEST_F(SoundOutputTest, OneShotsSoundAndSourcesOnInactiveObjectsStaySilent) {
    AudioSource& coin = eng().CreateObject("Coin").AddComponent<AudioSource>();
    SoundOutput out;
    Open(out);
    coin.PlayOneShot(Clip("coin", 0.2f));
    out.Collect(eng());
    EXPECT_GT(Peak(out), 0.01f);

    // Plays out the 0.2 second coin, so the silence checked at the end cannot be broken by its
    // tail.
    Peak(out, 1.5f);
    coin.object().SetActive(false);
    coin.PlayOneShot(Clip("coin", 0.2f));
    // This pass has to use up the shot although it stays silent; if it were kept, the pass after
    // reactivation would play it.
    out.Collect(eng());
    coin.object().SetActive(true);
    out.Collect(eng());
    EXPECT_EQ(Peak(out), 0) << "a shot fired while inactive is not replayed later";
}

TEST_F(SoundOutputTest, TheGroupLevelActsOnALoopAlreadyPlayingAndStopEndsIt) {
    auto mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
    eng().services.mixer = mixer;
    AudioSource& music = eng().CreateObject("Music").AddComponent<AudioSource>();
    music.clip = Clip("music_menu", 20);
    music.loop = true;
    music.outputGroup = "Music";
    SoundOutput out;
    Open(out);
    music.Play();
    // Takes the place of Collect here: the loop must be sounding once it returns.
    out.FinishLoading(eng());
    const float full = Peak(out, 1.0f);
    EXPECT_GT(full, 0.05f);
    mixer->SetFloat("MusicVol", -40);  // a slider at 0.1
    out.Collect(eng());
    Peak(out, 0.1f);  // the device eases a gain change in over a moment
    const float low = Peak(out, 1.0f);
    // As an amplitude, -40 dB is 10^(-40/20) = 0.01, so 5% leaves some margin. The check above
    // zero shows that the loop is turned down, not ended.
    EXPECT_LT(low, full * 0.05f);
    EXPECT_GT(low, 0);
    music.Stop();
    out.Collect(eng());
    // Skips a short moment after the stop, so that only what follows has to be exactly silent.
    Peak(out, 0.05f);
    EXPECT_EQ(Peak(out), 0);
}

TEST_F(SoundOutputTest, SpatialSourcesFadeWithDistanceFromTheCameraAndOthersDoNot) {
    auto measure = [](float distance, bool spatial) {
        Engine fresh;
        fresh.CreateObject("Eye").AddComponent<Camera>();
        AudioSource& s = fresh.CreateObject("Boar").AddComponent<AudioSource>();
        s.spatial = spatial;
        s.object().SetPosition({0, 0, distance});
        SoundOutput out;
        std::string why;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a float.
        EXPECT_TRUE(out.OpenLoopback(why)) << why;
        s.PlayOneShot(Clip("boar_grunt", 0.6f));
        out.Collect(fresh);
        return Peak(out, 0.6f);
    };
    // Each call builds its own engine and output, so nothing of the near sound is left in the far
    // one.
    const float nearPeak = measure(2, true), farPeak = measure(60, true);
    EXPECT_GT(nearPeak, 0.05f);
    EXPECT_LT(farPeak, nearPeak * 0.2f);
    EXPECT_NEAR(measure(60, false), measure(2, false), 0.01f);
}

}  // namespace
}  // namespace fw::testing
