/*
 * Spins prize wheels and checks that the winner reported at the end is the segment under the
 * pointer, that weights decide who can win, and that the spin runs on the scaled game clock. Every
 * wheel made by the fixture adds its winning index to one shared list.
 */
#include "hunt/PrizeWheel.h"

#include <vector>

#include "support/EngineTest.h"

namespace fw {
namespace {

class PrizeWheelTest : public testing::EngineTest {
protected:
    PrizeWheel& MakeWheel(std::vector<PrizeSegment> segments) {
        auto& w = eng().CreateObject("wheel").AddComponent<PrizeWheel>();
        w.segments = std::move(segments);
        w.onSpinEnded.AddListener([this](int i) { won.push_back(i); });
        return w;
    }
    std::vector<int> won;
};

TEST_F(PrizeWheelTest, ASpinTurnsForItsTimeAndRestsWithThePointerOnThePrize) {
    auto& w = MakeWheel({{100}, {200}, {300}, {400}, {500}, {600}, {700}, {800}});
    Frames(1);
    for (int spin = 0; spin < 20; ++spin) {
        ASSERT_TRUE(w.StartSpin());
        EXPECT_FALSE(w.StartSpin()) << "a second start while turning";
        // Stops 0.1 s before the end; the 0.2 s below then crosses it, leaving 0.1 s of slack on
        // each side for frame rounding.
        Seconds(w.spinSeconds - 0.1f);
        EXPECT_TRUE(w.spinning());
        EXPECT_EQ(won.size(), static_cast<std::size_t>(spin));
        Seconds(0.2f);
        ASSERT_FALSE(w.spinning());
        ASSERT_EQ(won.size(), static_cast<std::size_t>(spin + 1));
        EXPECT_EQ(w.SegmentAt(w.angleDeg()), won.back());
        EXPECT_EQ(w.lastPrize(), won.back());
    }
}

TEST_F(PrizeWheelTest, SegmentsWithoutWeightNeverWinAndAWheelWithNoneCannotSpin) {
    auto& w = MakeWheel({{10, 0}, {20, 3}, {30, -1}, {40, 1}});
    // With no duration a spin ends within StartSpin itself, so 200 can run back to back without a
    // frame between them.
    w.spinSeconds = 0;
    Frames(1);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(w.StartSpin());
    int seen[4] = {};
    for (int i : won) ++seen[i];
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[2], 0);
    EXPECT_GT(seen[1], seen[3]);
    EXPECT_GT(seen[3], 0);

    auto& none = MakeWheel({{10, 0}});
    EXPECT_FALSE(none.StartSpin());
    auto& empty = MakeWheel({});
    EXPECT_FALSE(empty.StartSpin());
    EXPECT_EQ(empty.SegmentAt(0), -1);
}

TEST_F(PrizeWheelTest, AStoppedClockHoldsTheWheel) {
    auto& w = MakeWheel({{1}, {2}});
    Frames(1);
    w.StartSpin();
    Frames(10);
    float angle = w.angleDeg();
    // Set in mid-turn, after ten frames, so a wheel running on unscaled time would finish during
    // the ten seconds below.
    eng().time.timeScale = 0;
    Seconds(10);
    EXPECT_TRUE(w.spinning());
    EXPECT_FLOAT_EQ(w.angleDeg(), angle);
}

}  // namespace
}  // namespace fw
