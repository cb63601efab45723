/*
 * Feeds InputActions from several sources, calls Sample as a frame would, and reads the combined
 * command. Held buttons, moves and sticks persist from one sample to the next, while taps and
 * drags count for a single one. Pressed and released are edges between two samples, so the order
 * of the steps matters.
 */
#include "engine/input/InputActions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fw {
namespace {

TEST(InputActionsTest, HeldPressedAndReleasedFollowTheEdgesOfEverySourceTogether) {
    InputActions in;
    struct Step {
        InputSource source;
        bool down;
        bool held, pressed, released;  // after the next sample
    } steps[] = {
        {InputSource::Keyboard, true, true, true, false},
        {InputSource::Keyboard, true, true, false, false},     // still down: pressed once
        {InputSource::Controller, true, true, false, false},   // a second source adds no press
        {InputSource::Keyboard, false, true, false, false},    // the controller still holds it
        {InputSource::Controller, false, false, false, true},  // the last one lets go
        {InputSource::Keyboard, false, false, false, false},
    };
    // The steps share one InputActions, and each relies on what the earlier ones left held.
    for (const Step& s : steps) {
        in.SetHeld(s.source, Action::Jump, s.down);
        in.Sample(1.0f / 60);
        EXPECT_EQ(in.command().held(Action::Jump), s.held);
        EXPECT_EQ(in.command().pressed(Action::Jump), s.pressed);
        EXPECT_EQ(in.command().released(Action::Jump), s.released);
    }
}

TEST(InputActionsTest, ATapBetweenTwoFramesIsPressedAndReleasedInOneAndTakenOnce) {
    InputActions in;
    // The button goes down and up before any sample, so held alone would miss it.
    in.Tap(InputSource::Touch, Action::Back);
    in.Sample(0.016f);
    EXPECT_TRUE(in.command().pressed(Action::Back));
    EXPECT_TRUE(in.command().released(Action::Back));
    EXPECT_FALSE(in.command().held(Action::Back));
    EXPECT_TRUE(in.Take(Action::Back));
    // The first Take uses the press up, so two readers cannot both act on one tap.
    EXPECT_FALSE(in.Take(Action::Back));
    EXPECT_FALSE(in.command().untaken(Action::Back));
    EXPECT_FALSE(in.Take(Action::Confirm)) << "never pressed";
    in.Sample(0.016f);
    EXPECT_FALSE(in.command().pressed(Action::Back));
}

TEST(InputActionsTest, MoveSumsTheSourcesClampedAndReleaseAllLetsGoOfOneSource) {
    InputActions in;
    in.SetMove(InputSource::Keyboard, {1, 1});
    in.SetMove(InputSource::Controller, {0.5f, 0});
    in.SetHeld(InputSource::Controller, Action::Eat, true);
    in.Sample(0.016f);
    const Vec2 m = in.command().move;
    // The sum is (1.5, 1), about 1.8 long. It is shortened to length 1 with its direction kept,
    // about (0.83, 0.55), so x stays the larger.
    EXPECT_NEAR(m.x * m.x + m.y * m.y, 1, 1e-4f);
    EXPECT_GT(m.x, m.y);

    in.ReleaseAll(InputSource::Controller);
    in.Sample(0.016f);
    // The keyboard's (1, 1) is left alone and clamped: 1 / √2 on each axis.
    EXPECT_NEAR(in.command().move.x, 0.7071f, 1e-3f);
    EXPECT_TRUE(in.command().released(Action::Eat));

    in.SetMove(InputSource::Touch, {NAN, 0.5f});
    // With the keyboard let go, only the broken touch reading is left, and its valid y still
    // counts.
    in.ReleaseAll(InputSource::Keyboard);
    in.Sample(0.016f);
    EXPECT_EQ(in.command().move.x, 0) << "a broken reading steers nowhere";
    EXPECT_EQ(in.command().move.y, 0.5f);
}

TEST(InputActionsTest, LookTurnsByDragDistanceAndByStickTimeAndDragsAreSpentOnce) {
    InputActions in;
    in.dragDegreesPerPixel = 0.5f;
    in.stickDegreesPerSecond = 100;
    in.AddLookDrag({10, 0});
    in.AddLookDrag({10, -4});  // up the window raises the view
    // The drags add up to 20 pixels across and -4 down; at half a degree each that is 10 and, with
    // y turned round, 2. The half second plays no part.
    in.Sample(0.5f);
    EXPECT_FLOAT_EQ(in.command().look.x, 10);
    EXPECT_FLOAT_EQ(in.command().look.y, 2);
    in.SetLookStick(InputSource::Controller, {1, 0});
    in.Sample(0.5f);
    // Full stick at 100 degrees per second for 0.5 s.
    EXPECT_FLOAT_EQ(in.command().look.x, 50) << "the drag was spent; the stick turns for half a second";
    // The stick is still held over, so only the zero time can make this turn zero.
    in.Sample(0);
    EXPECT_FLOAT_EQ(in.command().look.x, 0) << "no time, no turn";
}

}  // namespace
}  // namespace fw
