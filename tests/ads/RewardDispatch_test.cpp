/*
 * Checks the table that turns a pending reward code into a call on a live component. Dispatch
 * takes the code by reference, so each test looks at both the payment count and what is left in
 * the code. A known code is cleared even when its target is gone, while an unknown one is left as
 * it was.
 */
#include "ads/RewardDispatch.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

class FakePanel : public fw::Component {
public:
    // The newest panel replaces the handle, which decides who gets paid.
    static inline fw::Handle<FakePanel> instance;
    int paid = 0;
    void OnCreated() override { instance = HandleTo<FakePanel>(); }
    void rewardPay() { ++paid; }
};

class RewardDispatchTest : public fw::testing::EngineTest {
protected:
    // The only row is for code 4; any other number is unknown to this table.
    RewardDispatch dispatch_{{RewardHandler::On<FakePanel>(4, "FakePanel.rewardPay", &FakePanel::rewardPay)}};
};

TEST_F(RewardDispatchTest, KnownCodePaysItsLiveInstanceOnceAndClears) {
    FakePanel& panel = fw::testing::Spawn<FakePanel>(eng(), "panel");
    std::int32_t code = 4;
    dispatch_.Dispatch(code);
    EXPECT_EQ(panel.paid, 1);
    EXPECT_EQ(code, 0);
    // The first call left 0 in the code, so repeating it must not raise the count to 2.
    dispatch_.Dispatch(code);
    EXPECT_EQ(panel.paid, 1);
}

TEST_F(RewardDispatchTest, UnknownCodesPayNothingAndStayPending) {
    FakePanel& panel = fw::testing::Spawn<FakePanel>(eng(), "panel");
    // Includes 0, the value a cleared code holds, and a negative number.
    for (std::int32_t unknown : {0, 8, 1, -4}) {
        std::int32_t code = unknown;
        dispatch_.Dispatch(code);
        EXPECT_EQ(code, unknown);
        EXPECT_TRUE(
            fw::Log::HasDebugLine("Reward " + std::to_string(unknown) + ": no handler, nothing paid"));
    }
    EXPECT_EQ(panel.paid, 0);
}

TEST_F(RewardDispatchTest, MissingInstancePaysNothingAndClears) {
    FakePanel& panel = fw::testing::Spawn<FakePanel>(eng(), "panel");
    // With the panel destroyed and a frame passed, code 4 has a row but no target.
    eng().Destroy(panel.object());
    Frames(1);
    std::int32_t code = 4;
    dispatch_.Dispatch(code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fw::Log::HasDebugLine("Reward 4: no live FakePanel.rewardPay, nothing paid"));
}

TEST_F(RewardDispatchTest, HandlerReachesTheInstanceCurrentAtTheReward) {
    FakePanel& old = fw::testing::Spawn<FakePanel>(eng(), "old");
    // Created second, so the handle points here when the code is dispatched; the older panel is
    // still alive but gets nothing.
    FakePanel& current = fw::testing::Spawn<FakePanel>(eng(), "current");
    std::int32_t code = 4;
    dispatch_.Dispatch(code);
    EXPECT_EQ(old.paid, 0);
    EXPECT_EQ(current.paid, 1);
}

}  // namespace
