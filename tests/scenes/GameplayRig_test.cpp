// The gameplay rig's own wiring, beyond what the level components do: the HUD's buttons and bar, and
// the pause panel's stillness. Played on the level fixture, which is built from the rig.
#include "scenes/GameplayRig.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/StickPad.h"
#include "hunt/WolfBite.h"
#include "hunt/WolfHealth.h"
#include "level/LevelTest.h"

namespace fw::testing {
namespace {

using GameplayRigTest = LevelTest;

// The third wolf is in play, so a bar tied to the first one would stay full. Losing a quarter of
// the maximum leaves 1 - 1/4 = 0.75, and a frame runs before each reading so the bar can follow
// the health.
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
    // Wolf0 must stay unarmed: the button has to follow the wolf in play and not a fixed one.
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

TEST_F(GameplayRigTest, TheOnScreenStickMovesTheWolfInPlayAlongTheViewAndStopsWhenLetGo) {
    Play(0, 1);
    Object& wolf = Obj("Wolf1");
    Frames(10);
    StickPad& stick = Get<StickPad>("Joystick");
    const Vec3 from = wolf.position();
    stick.Hold({0, 1});
    Seconds(0.5f);
    const Vec3 moved = wolf.position() - from;
    // The camera's tilt is taken out and the rest brought back to length 1, so the dot product is
    // the distance covered along the ground. A view of (0, -0.6, 0.8) becomes (0, 0, 1), and a
    // move of 2 along z counts as 2.
    Vec3 ahead = Obj("MainCamera").forward();
    ahead.y = 0;
    EXPECT_GT(Dot(moved, ahead.Normalized()), 0.5f) << "forward is away from the camera";
    EXPECT_NE(Get<Image>("Knob").rect.position.y, 0) << "the knob shows the deflection";

    stick.Release();
    // Two frames let the release take effect before the resting position is noted; the ten after
    // it must then show no drift.
    Frames(2);
    const Vec3 still = wolf.position();
    Frames(10);
    EXPECT_LT((wolf.position() - still).Length(), 1e-4f);
}

}  // namespace
}  // namespace fw::testing
