/*
 * Plays sources through the sound output on a loopback device and measures the samples it mixes. A
 * test changes its sources, has Collect or FinishLoading pass the changes on to the output, then
 * mixes; no sound time passes except by mixing, so some Peak calls are there only to move time on.
 * The limiter is also tested alone on made-up waves, and the last test checks the whole path, from
 * sources to limited stereo, under a heavy load.
 */
#include "desktop/SoundOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "desktop/MasterLimiter.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

// A sound output on OpenAL's loopback device, so what it plays can be measured.
class SoundOutputTest : public EngineTest {
protected:
    // A fatal assertion needs a function that returns void, so the test makes the output and
    // passes it in to be opened.
    void Open(SoundOutput& out) {
        std::string why;
        ASSERT_TRUE(out.OpenLoopback(why)) << why;
    }
    // Returns the largest absolute sample over the given time. It also uses that time up: a second
    // call goes on where the first one stopped.
    static float Peak(SoundOutput& out, float seconds = 0.1f) {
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
    // The first case has its group at -80 and is still heard, because a source without a group
    // takes no group level. The last has its group at 0 and is silent by its own volume alone.
    struct Case {
        const char* what;
        MixerGroup group;
        float groupDb;
        float volume;
        bool heard;
    } cases[] = {
        {"no group", MixerGroup::None, -80, 1, true},
        {"group at 0 dB", MixerGroup::Sound, 0, 1, true},
        {"group at the floor", MixerGroup::Sound, -80, 1, false},
        {"muted source", MixerGroup::Music, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh engine and output per case, so no sound of an earlier case is still ringing in
        // the measurement.
        Engine fresh;
        auto mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
        mixer->SetFloat("SoundVol", c.groupDb);
        fresh.services.mixer = mixer;
        AudioSource& source = fresh.CreateObject("Howl").AddComponent<AudioSource>();
        source.clip = Clip("howl", 2);
        source.outputGroup = c.group;
        source.volume = c.volume;
        SoundOutput out;
        Open(out);
        out.Collect(fresh);
        // The clip is set but Play has not been called, so a first Collect must not start it.
        EXPECT_EQ(Peak(out), 0) << c.what << ": nothing played yet";
        source.Play();
        out.Collect(fresh);
        EXPECT_EQ(Peak(out, 0.5f) > 0.01f, c.heard) << c.what;
        // Collects again after the play was already taken, then mixes to 3 seconds in all, past
        // the howl's 2. Were the play taken twice, the last measurement would not be silent.
        out.Collect(fresh);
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

    // Runs the first coin of 0.2 seconds out, so the silence asked for below can only be about the
    // second.
    Peak(out, 1.5f);
    coin.object().SetActive(false);
    coin.PlayOneShot(Clip("coin", 0.2f));
    // This Collect meets the shot while its object is inactive and has to drop it. The one after
    // the object is active again would play it if it had been kept.
    out.Collect(eng());
    coin.object().SetActive(true);
    out.Collect(eng());
    EXPECT_EQ(Peak(out), 0) << "a shot fired while inactive is not replayed later";
}

// A name with no recipe still sounds (a plain tone), and the error log names it once however often and
// at whatever length it plays; known names say nothing.
TEST_F(SoundOutputTest, AClipWithNoRecipeIsReportedOnce) {
    AudioSource& a = eng().CreateObject("A").AddComponent<AudioSource>();
    AudioSource& b = eng().CreateObject("B").AddComponent<AudioSource>();
    SoundOutput out;
    Open(out);
    a.PlayOneShot(Clip("coin", 0.2f));
    a.PlayOneShot(Clip("zq_unnamed", 0.2f));
    b.PlayOneShot(Clip("zq_unnamed", 0.5f));
    out.Collect(eng());
    EXPECT_GT(Peak(out), 0.01f);
    // The third play of the name, now in a later Collect, after two sources had played it at two
    // lengths. One line in the log means that neither source, length nor time counts, only the
    // name.
    a.PlayOneShot(Clip("zq_unnamed", 0.2f));
    out.Collect(eng());
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("\"zq_unnamed\""), std::string::npos) << Log::ErrorLines()[0];
}

TEST_F(SoundOutputTest, TheGroupLevelActsOnALoopAlreadyPlayingAndStopEndsIt) {
    auto mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
    eng().services.mixer = mixer;
    AudioSource& music = eng().CreateObject("Music").AddComponent<AudioSource>();
    music.clip = Clip("music_menu", 20);
    music.loop = true;
    music.outputGroup = MixerGroup::Music;
    SoundOutput out;
    Open(out);
    music.Play();
    // The tests with long loops call this where the others call Collect, so that the loop is
    // loaded and sounding before it is measured.
    out.FinishLoading(eng());
    const float full = Peak(out, 1.0f);
    EXPECT_GT(full, 0.05f);
    mixer->SetFloat("MusicVol", -40);  // a slider at 0.1
    out.Collect(eng());
    Peak(out, 0.1f);  // the device eases a gain change in over a moment
    const float low = Peak(out, 1.0f);
    // -40 dB is a factor of 10^(-40/20) = 0.01. Allowing 0.05 leaves room for the tune being
    // louder in one second than in another.
    EXPECT_LT(low, full * 0.05f);
    // Above zero, so the loop was turned down and not stopped.
    EXPECT_GT(low, 0);
    music.Stop();
    out.Collect(eng());
    Peak(out, 0.05f);
    EXPECT_EQ(Peak(out), 0);
}

// A scene's music is megabytes: once its source is gone its sound is not kept, while a loop still
// playing and the small one-shots are.
TEST_F(SoundOutputTest, ALoopWhoseSourceIsGoneIsNotKept) {
    auto add = [&](const char* clip, bool loop) -> AudioSource& {
        AudioSource& s = eng().CreateObject(clip).AddComponent<AudioSource>();
        s.clip = Clip(clip, 20);
        s.loop = loop;
        return s;
    };
    AudioSource& menu = add("music_menu", true);
    AudioSource& bed = add("ambient_forest", true);
    AudioSource& howl = add("howl", false);
    SoundOutput out;
    Open(out);
    menu.Play();
    bed.Play();
    howl.Play();
    out.FinishLoading(eng());
    // Counts sounds the output holds, not sources: two loops and the howl.
    ASSERT_EQ(out.keptSounds(), 3u);
    eng().Destroy(menu.object());
    eng().Destroy(howl.object());
    Frames(1);
    out.Collect(eng());
    // Both sources are gone, but only the loop's sound is dropped. The howl does not loop, so its
    // sound stays for the next play.
    EXPECT_EQ(out.keptSounds(), 2u);  // the ambience and the howl
    EXPECT_GT(Peak(out, 0.5f), 0);
    // A sound that was dropped has to load again when a new source asks for the same clip, which
    // brings the count back to three.
    AudioSource& again = add("music_menu", true);
    again.Play();
    out.FinishLoading(eng());
    EXPECT_EQ(out.keptSounds(), 3u);
    EXPECT_GT(Peak(out, 0.5f), 0);
}

TEST_F(SoundOutputTest, SpatialSourcesFadeWithDistanceFromTheCameraAndOthersDoNot) {
    // Builds its own engine and output on each call, so the measurements share nothing but the
    // clip. It returns a value, which rules out a fatal assertion, so a failed open is reported
    // with EXPECT_TRUE.
    auto measure = [](float distance, bool spatial) {
        Engine fresh;
        fresh.CreateObject("Eye").AddComponent<Camera>();
        AudioSource& s = fresh.CreateObject("Boar").AddComponent<AudioSource>();
        s.spatial = spatial;
        s.object().SetPosition({0, 0, distance});
        SoundOutput out;
        std::string why;
        EXPECT_TRUE(out.OpenLoopback(why)) << why;
        s.PlayOneShot(Clip("boar_grunt", 0.6f));
        out.Collect(fresh);
        return Peak(out, 0.6f);
    };
    const float nearPeak = measure(2, true), farPeak = measure(60, true);
    EXPECT_GT(nearPeak, 0.05f);
    EXPECT_LT(farPeak, nearPeak * 0.2f);
    // The same two distances without the spatial flag. Equal peaks show that the drop above comes
    // from the distance and not from the setup.
    EXPECT_NEAR(measure(60, false), measure(2, false), 0.01f);
}

}  // namespace
}  // namespace fw::testing

namespace fw::testing {
namespace {

TEST(MasterLimiterTest, KeepsEverySampleUnderTheCeilingWithoutFlatTops) {
    const int rate = SoundOutput::kLoopbackRate;
    const float ceiling = MasterLimiter::FromDb(MasterLimiter::kCeilingDb);
    const float headroom = MasterLimiter::FromDb(MasterLimiter::kHeadroomDb);
    struct Case {
        const char* what;
        float amplitude;
        bool spike;  // one sample at 4x amid the tone
    } cases[] = {
        {"quiet tone passes at the headroom's level", 0.3f, false},
        {"tone at full scale", 1.0f, false},
        {"tone twice full scale", 2.0f, false},
        {"a lone spike on a quiet tone", 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterLimiter limiter(rate);
        const int frames = rate / 2;
        std::vector<float> in(static_cast<std::size_t>(frames) * 2), out;
        for (int i = 0; i < frames; ++i) {
            const float v = c.amplitude * std::sin(2 * 3.14159265f * 1000 * static_cast<float>(i) / rate);
            // Left and right are interleaved and the right is the left turned over, so both signs
            // are at work in each frame.
            in[2 * i] = v;
            in[2 * i + 1] = -v;
        }
        // The index is even, so the spike hits the left channel only, at the middle of the half
        // second. The limiter has tone before it in which to lower the gain.
        if (c.spike) in[2 * (frames / 2)] = 4;
        out = in;
        limiter.Process(out.data(), frames);
        float peak = 0;
        int flat = 0;  // neighbours both at the ceiling: a clipped top
        for (std::size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::fabs(out[i]));
            // Two entries back is the previous sample of the same channel. A clipped top holds
            // several neighbours at the ceiling, while a tone that was only turned down touches it
            // for one sample at a time.
            if (i >= 2 && std::fabs(out[i]) > ceiling * 0.9995f && std::fabs(out[i - 2]) > ceiling * 0.9995f)
                ++flat;
        }
        EXPECT_LE(peak, ceiling * 1.00001f);
        EXPECT_EQ(flat, 0) << "the gain comes down before a peak rather than clipping it";
        // Only where the tone, once lowered by the headroom, is under the ceiling must the level
        // come out exactly. The spike case is left out because its peak is the spike's and not the
        // tone's.
        if (c.amplitude * headroom < ceiling && !c.spike) {
            EXPECT_NEAR(peak, c.amplitude * headroom, 0.01f) << "below the ceiling only the headroom acts";
        }
    }
}

// The loudest moment of a hunt: a bear fight beside the wolf over the level's music and ambience, at the
// default volumes.
TEST_F(SoundOutputTest, ALoudFightOverTheMusicStaysUnderMinusOneDecibel) {
    eng().services.mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
    eng().CreateObject("Eye").AddComponent<Camera>();
    auto add = [&](const char* clip, float length, MixerGroup group, float volume,
                   bool loop) -> AudioSource& {
        AudioSource& s = eng().CreateObject(clip).AddComponent<AudioSource>();
        s.clip = Clip(clip, length);
        s.outputGroup = group;
        s.volume = volume;
        s.loop = loop;
        s.spatial = !loop;
        // About 1.6 metres from the camera at the origin, so the spatial sounds are close to their
        // loudest. The two loops are not spatial and ignore the position.
        s.object().SetPosition({0.5f, 0, 1.5f});
        return s;
    };
    AudioSource& music = add("music_forest", 20, MixerGroup::Music, 0.4f, true);
    AudioSource& ambient = add("ambient_forest", 20, MixerGroup::Sound, 0.5f, true);
    AudioSource& bear = add("death_bear", 1.2f, MixerGroup::Sound, 1, false);
    AudioSource& wolf = add("WolfDeath", 1.2f, MixerGroup::Sound, 1, false);
    SoundOutput out;
    Open(out);
    music.Play();
    ambient.Play();
    out.FinishLoading(eng());
    // Holds a twentieth of a second of stereo, so 60 steps make 3 seconds. Blows fall every 6
    // steps, or 0.3 seconds, with a second set halfway between them.
    std::vector<float> stereo(static_cast<std::size_t>(SoundOutput::kLoopbackRate / 20) * 2);
    float peak = 0;
    for (int step = 0; step < 60; ++step) {  // three seconds, a blow every few tenths
        if (step % 6 == 0) {
            bear.PlayOneShot(Clip("Growl", 0.4f));
            bear.PlayOneShot(Clip("call_bear", 1.0f));
            wolf.PlayOneShot(Clip("BiteHit", 0.3f));
        }
        if (step % 6 == 3) {
            wolf.PlayOneShot(Clip("BiteHit", 0.3f));
            bear.PlayOneShot(Clip("step_bear", 0.12f));
        }
        // The bear's clip starts at 1.0 second and the wolf's at 1.5. Each lasts 1.2, so they
        // overlap from 1.5 to 2.2 on top of the blows, music and ambience.
        if (step == 20) bear.Play();
        if (step == 30) wolf.Play();
        // Collected in each step before mixing, so the blows start in their own twentieth of a
        // second and do not pile up in one.
        out.Collect(eng());
        out.MixStereo(stereo.data(), static_cast<int>(stereo.size() / 2));
        for (float s : stereo) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.2f) << "the fight is heard";
    // -1 dB is 10^(-1/20), about 0.891 of full scale. The lower bound before it keeps a silent mix
    // from passing.
    EXPECT_LE(peak, MasterLimiter::FromDb(-1)) << 20 * std::log10(peak) << " dBFS";
}

}  // namespace
}  // namespace fw::testing
