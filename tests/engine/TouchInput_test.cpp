/*
 * Checks how pointer events become per-frame touches. Down, move, up and cancel events gather
 * between frames, and NextFrame turns them into the list that touchCount and GetTouch read.
 * GetTouch takes a place in that list, not a finger id.
 */
#include "engine/TouchInput.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(PointerTouchInputTest, AFingerGoesThroughBeganMovedStationaryEndedAndIsGone) {
    PointerTouchInput in;
    in.PointerDown(7, {100, 50});
    in.NextFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);

    in.PointerMove(7, {90, 55});
    in.PointerMove(7, {80, 60});  // several moves in one frame add up
    in.NextFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The change spans the whole frame: x goes from 100 to 80, giving -20, and y from 50 to 60,
    // giving 10.
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, -20);
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.y, 10);

    in.NextFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 0);

    in.PointerUp(7, {75, 60});
    in.NextFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // Lifting the finger also moves it, from x 80 to 75, so the last touch carries a delta of -5.
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, -5);

    in.NextFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// Both events arrive before the first NextFrame, so Ended is held back a frame. Otherwise code
// that polls once a frame would miss the press.
TEST(PointerTouchInputTest, ATapBetweenTwoFramesIsStillSeenAsBeganThenEnded) {
    PointerTouchInput in;
    in.PointerDown(0, {10, 10});
    in.PointerUp(0, {10, 10});
    in.NextFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.NextFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.NextFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(PointerTouchInputTest, TouchesKeepTheOrderTheirFingersWentDown) {
    PointerTouchInput in;
    in.PointerDown(3, {1, 1});
    in.NextFrame();
    in.PointerDown(1, {2, 2});
    // The cancelled finger keeps place 0 for one more frame. Once it is gone, finger 1 moves up
    // from place 1 to place 0.
    in.PointerCancel(3);
    in.NextFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    in.NextFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    // Reading past the end gives a default touch, never an out-of-range access.
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);
    // The finger still down has id 1, so a 0 here cannot be its touch.
    EXPECT_EQ(in.GetTouch(-1).fingerId, 0);
}

TEST(PointerTouchInputTest, MovesOfAPointerThatIsNotDownAreIgnored) {
    PointerTouchInput in;
    in.PointerMove(2, {5, 5});
    in.PointerUp(2, {5, 5});
    in.NextFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
}  // namespace fw
