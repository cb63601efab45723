#include "content/audio/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fw::content {
namespace {

int Peak(const Pcm& p) {
    int top = 0;
    for (auto s : p.samples) top = std::max(top, std::abs(static_cast<int>(s)));
    return top;
}

TEST(SoundRecipes, EveryKindOfClipIsHeardAndLoopsOnlyWhereItShould) {
    struct Case {
        const char* name;
        float length;
        bool loop;
    } cases[] = {
        {"music_menu", 1, true},
        {"music_forest", 1, true},
        {"music_marsh", 1, true},
        {"ambient_forest", 1, true},
        {"ambient_rain", 1, true},
        {"ambient_marsh", 1, true},
        {"wolf_step", 0.2f, false},
        {"Bite", 0.3f, false},
        {"boar_hit", 0.3f, false},
        {"bite_miss", 0.3f, false},
        {"howl", 2, false},
        {"AnimalDeath", 1.2f, false},
        {"eat", 0.5f, false},
        {"coins_collect", 1.2f, false},
        {"ui_click", 0.1f, false},
        {"level_complete", 2, false},
        {"something new", 0.3f, false},
    };
    for (const Case& c : cases) {
        const Pcm p = SynthesizeClip(c.name, c.length);
        EXPECT_EQ(p.loop, c.loop) << c.name;
        EXPECT_GT(Peak(p), 3000) << c.name << " is heard";
        EXPECT_LE(p.seconds(), c.loop ? 30.0f : 4.5f) << c.name;
        EXPECT_GE(p.seconds(), 0.03f) << c.name;
        if (c.loop) {  // no click where the loop joins: the join is no bigger a step than the loop's own
            const int join = std::abs(p.samples.front() - p.samples.back());
            int steepest = 0;
            for (std::size_t i = 1; i < p.samples.size(); ++i)
                steepest = std::max(steepest, std::abs(p.samples[i] - p.samples[i - 1]));
            EXPECT_LE(join, steepest) << c.name;
        }
    }
}

TEST(SoundRecipes, TheSameNameAlwaysSoundsTheSameAndBadLengthsAreBounded) {
    EXPECT_EQ(SynthesizeClip("deer_call", 0.6f).samples, SynthesizeClip("deer_call", 0.6f).samples);
    EXPECT_NE(SynthesizeClip("boar_grunt", 0.6f).samples, SynthesizeClip("deer_call", 0.6f).samples);
    // A miss is a swish, not the snap of a landed bite, though both names hold "Bite".
    // (The noise is seeded by the name, so the recipes are told apart by their lengths.)
    EXPECT_EQ(SynthesizeClip("BiteMiss", 0.25f).samples.size(),
              SynthesizeClip("whoosh", 0.25f).samples.size());
    EXPECT_NE(SynthesizeClip("BiteMiss", 0.25f).samples.size(), SynthesizeClip("bite", 0.25f).samples.size());
    for (float bad : {-1.0f, 0.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        const Pcm p = SynthesizeClip("eat", bad);
        EXPECT_GT(p.samples.size(), 0u);
        EXPECT_LE(p.seconds(), 4.5f);
    }
}

}  // namespace
}  // namespace fw::content
