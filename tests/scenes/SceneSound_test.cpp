// What the scenes sound like through the desktop's sound output on a loopback device: every source
// plays through a mixer group, each scene has its music, and the settings' sliders change what is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/SoundOutput.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "settings/Mixer.h"
#include "support/ScreenTest.h"

namespace fw::testing {
namespace {

// Real scenes are registered here, and the mixer goes into the engine's services before a test
// loads a scene. The mixer is built for each test, so slider levels set in one test do not reach
// the next.
class SceneSoundTest : public ScreenTest {
protected:
    SceneSoundTest() {
        scenes::RegisterAll(eng());
        eng().services.mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
    }
    std::vector<AudioSource*> Sources() {
        std::vector<AudioSource*> all;
        for (auto& root : eng().roots())
            for (AudioSource* s : root->GetComponentsInChildren<AudioSource>(true)) all.push_back(s);
        return all;
    }
    // Mixing moves the output forward by `seconds`, so a call whose result is dropped skips that
    // stretch of sound. The absolute value lets negative swings count as much as positive ones.
    float Peak(SoundOutput& out, float seconds) {
        std::vector<float> samples(static_cast<std::size_t>(SoundOutput::kLoopbackRate * seconds));
        out.Mix(samples.data(), static_cast<int>(samples.size()));
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(SceneSoundTest, EverySourceOfEverySceneGoesThroughAGroupAndEverySceneHasMusic) {
    for (const char* scene : {scenes::kMainScene, scenes::kAnimalSelectionScene, scenes::kThemeLevelScene,
                              scenes::kGameplayScene}) {
        eng().LoadSceneNow(scene);
        int music = 0;
        for (AudioSource* s : Sources()) {
            EXPECT_NE(s->outputGroup, MixerGroup::None)
                << scene << ": " << s->object().name << " plays past the sliders";
            // One-shot sources in the music group do not count; a scene's music has to loop.
            if (s->outputGroup == MixerGroup::Music && s->loop) ++music;
        }
        EXPECT_GE(music, 1) << scene;
    }
}

TEST_F(SceneSoundTest, TheSlidersChangeTheMeasuredLevelOfMusicAndOfEffects) {
    eng().LoadSceneNow(scenes::kMainScene);
    Frames(2);
    SoundOutput out;
    std::string why;
    ASSERT_TRUE(out.OpenLoopback(why)) << why;
    out.FinishLoading(eng());
    Mixer& volumes = *Mixer::instance;

    auto music = [&](float slider) {
        volumes.Music(slider);
        out.Collect(eng());
        Peak(out, 0.1f);  // a gain change eases in
        return Peak(out, 1.0f);
    };
    // Declarators are initialised left to right: the loud level is measured first, and the quiet
    // measurement leaves the music turned down.
    const float loud = music(1), quiet = music(0.0001f);
    EXPECT_GT(loud, 0.02f);
    EXPECT_LT(quiet, loud * 0.01f);

    // Music is held at its lowest so that the click makes the peak. Collect follows the tap so
    // that the new sound is picked up before mixing. Closing the panel and mixing 0.2 s more lets
    // the closing sound play out before the next measurement.
    auto click = [&](float slider) {
        volumes.Music(0.0001f);
        volumes.Sound(slider);
        Tap("SettingsButton");
        out.Collect(eng());
        const float peak = Peak(out, 0.2f);
        Tap("SettingsClose");
        out.Collect(eng());
        Peak(out, 0.2f);
        return peak;
    };
    const float clickLoud = click(1), clickQuiet = click(0.0001f);
    EXPECT_GT(clickLoud, 0.02f);
    // The bound is relative: a loud click of 0.4 allows a quiet peak below 0.02.
    EXPECT_LT(clickQuiet, clickLoud * 0.05f);
}

}  // namespace
}  // namespace fw::testing
