// The gameplay rig's own wiring, beyond what the level components do: the HUD's buttons and bar, and
// the pause panel's stillness. Played on the level fixture, which is built from the rig.
#include "scenes/GameplayRig.h"

#include <gtest/gtest.h>

#include "engine/kit/WolfBite.h"
#include "engine/kit/WolfHealth.h"
#include "level/LevelTest.h"

namespace fw::testing {
namespace {

using GameplayRigTest = LevelTest;

TEST_F(GameplayRigTest, TheHealthBarShowsTheShareLeftOfTheWolfInPlay) {
    Play(0, 2);
    Slider& bar = Get<Slider>("WolfHealthBar");
    WolfHealth& health = Get<WolfHealth>("Wolf2");
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    health.TakeDamage(health.maxHealth / 4);
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
}

TEST_F(GameplayRigTest, TheBiteButtonBitesWithTheWolfInPlay) {
    Play(0, 1);
    ASSERT_TRUE(Tap("BiteBtn"));
    Frames(1);
    EXPECT_TRUE(Get<WolfBite>("Wolf1").armed());
    EXPECT_FALSE(Get<WolfBite>("Wolf0").armed());
}

TEST_F(GameplayRigTest, ThePausePanelHoldsTheGameStillUntilResumed) {
    Play(0);
    ASSERT_TRUE(Tap("PauseBtn"));
    EXPECT_EQ(eng().time.timeScale, 0);
    ASSERT_TRUE(Tap("ResumeBtn"));
    EXPECT_EQ(eng().time.timeScale, 1);
    ASSERT_TRUE(Tap("PauseBtn"));
    ASSERT_TRUE(Tap("PauseRestartBtn"));
    Frames(1);
    EXPECT_EQ(eng().time.timeScale, 1) << "a restart from the pause starts at normal speed";
    EXPECT_FALSE(Shown("PausePanel"));
}

}  // namespace
}  // namespace fw::testing
