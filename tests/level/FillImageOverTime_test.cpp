/*
 * Runs a timed image fill frame by frame: it starts from empty when enabled, eases towards its
 * value, then disables itself, and it holds still while the time scale is 0.
 */
#include "level/FillImageOverTime.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

class FillImageOverTimeTest : public EngineTest {
protected:
    FillImageOverTimeTest() {
        Object& o = eng().CreateObject("fill");
        // Kept inactive while the fields are set, so the effect first becomes enabled with its
        // target and duration in place.
        o.SetActive(false);
        image = &o.AddComponent<Image>();
        effect = &o.AddComponent<FillImageOverTime>();
        effect->imageToFill = image->HandleTo<Image>();
        effect->fillValue = 0.75f;
        effect->transitionTime = 2;
    }
    Image* image;
    FillImageOverTime* effect;
};

TEST_F(FillImageOverTimeTest, EasesOutAndLandsExactlyOnItsValueThenStops) {
    image->object().SetActive(true);
    EXPECT_EQ(image->fillAmount(), 0);
    // Half of the two seconds; a linear fill would stand at 0.375 here.
    Frames(30, 1.0f / 30);  // one second
    const float halfway = image->fillAmount();
    EXPECT_GT(halfway, 0.75f / 2);  // fast first
    EXPECT_LT(halfway, 0.75f);
    // One frame more than the 60 that two seconds take, so rounding in the summed steps cannot
    // leave the fill short.
    Frames(31, 1.0f / 30);
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_FALSE(effect->enabled());
    image->SetFillAmount(0.1f);
    Frames(5);
    EXPECT_EQ(image->fillAmount(), 0.1f);  // no longer updating

    effect->SetEnabled(true);  // shown again: starts over from empty
    EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(FillImageOverTimeTest, StandsStillWhileTheGameIsStopped) {
    image->object().SetActive(true);
    Frames(15, 1.0f / 30);
    const float before = image->fillAmount();
    eng().time.timeScale = 0;
    Frames(120);
    EXPECT_EQ(image->fillAmount(), before);
    EXPECT_TRUE(effect->enabled());
}

}  // namespace
}  // namespace fw::testing
