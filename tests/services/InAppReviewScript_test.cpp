/*
 * Follows a review request through its two waits, first for a ticket and then for the prompt to
 * close. Each test starts the request as a sequence and runs frames to let it go on. The script
 * keeps the ticket from its arrival until the launch has finished, and hasTicket makes that
 * visible.
 */
#include "services/InAppReviewScript.h"

#include <gtest/gtest.h>

#include "desktop/DesktopReviewService.h"
#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace {

class InAppReviewScriptTest : public fw::testing::EngineTest {
protected:
    InAppReviewScriptTest() { eng().services.review = store; }
    // Each call creates another object with its own script, so a test calls this once and keeps
    // the reference.
    InAppReviewScript& Script() {
        auto& s = eng().CreateObject("review").AddComponent<InAppReviewScript>();
        Frames(1);
        return s;
    }
    std::shared_ptr<fw::ScriptedReviewService> store = std::make_shared<fw::ScriptedReviewService>();
};

TEST_F(InAppReviewScriptTest, AFailedTicketRequestLaunchesNothingAndLeavesNoTicket) {
    store->requestError = 7;
    auto& script = Script();
    ASSERT_EQ(InAppReviewScript::instance.Get(), &script);
    fw::SequenceHandle run = script.StartSequence(script.RequestReview());
    Frames(2);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(store->requests, 1);
    EXPECT_TRUE(store->launched.empty());
    EXPECT_FALSE(script.hasTicket());
}

TEST_F(InAppReviewScriptTest, TheTicketLastsForOneLaunchWhateverItReportsAndEveryRunAsksAnew) {
    // Completions now wait for CompleteHeld, so each call releases one step and the frame after it
    // lets the sequence go on. The launch reports an error, yet the ticket is used up all the
    // same.
    store->holdCompletions = true;
    store->launchError = 3;
    auto& script = Script();
    for (int run = 1; run <= 2; ++run) {
        fw::SequenceHandle h = script.StartSequence(script.RequestReview());
        store->CompleteHeld();  // the ticket arrives
        Frames(1);
        ASSERT_EQ(store->launched.size(), static_cast<std::size_t>(run));
        EXPECT_TRUE(script.hasTicket());
        store->CompleteHeld();  // the prompt closes
        Frames(1);
        EXPECT_TRUE(h.IsDone());
        EXPECT_FALSE(script.hasTicket());
    }
    EXPECT_EQ(store->requests, 2);
    // Different ids show that the second run launched a new ticket and did not use the first
    // again.
    EXPECT_NE(store->launched[0].id, store->launched[1].id);
}

TEST_F(InAppReviewScriptTest, TheWindowsDialogHoldsTheRunUntilThePlayerPicks) {
    auto dialog = std::make_shared<fw::DesktopReviewService>();
    eng().services.review = dialog;
    auto& script = Script();
    fw::SequenceHandle run = script.StartSequence(script.RequestReview());
    // The ticket has arrived, but the run stays open for as many frames as the dialog goes
    // unanswered.
    Frames(3);
    EXPECT_TRUE(dialog->asking());
    EXPECT_TRUE(script.hasTicket());
    EXPECT_FALSE(run.IsDone());
    dialog->Answer(5);
    Frames(1);
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(script.hasTicket());
    fw::SequenceHandle again = script.StartSequence(script.RequestReview());
    Frames(1);
    EXPECT_TRUE(dialog->asking()) << "a later run gets a fresh ticket and asks again";
}

TEST_F(InAppReviewScriptTest, WithNoStoreInstalledNothingIsShown) {
    eng().services.review = nullptr;
    auto& script = Script();
    fw::SequenceHandle h = script.StartSequence(script.RequestReview());
    // No frame has run since the start, so without a store the sequence must end before its first
    // wait.
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(store->launched.empty());
}

}  // namespace
