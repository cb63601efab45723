/*
 * Walks the desktop review service through its two steps: a request hands out a ticket at once,
 * and a launch with that ticket puts the dialog up and stays pending until Answer gives it a valid
 * pick. A launch that cannot show the dialog is done on return, with an error for a bad ticket and
 * with kReviewOk when another dialog is already up. The last test passes its own times to
 * Thanking, so no clock has to run.
 */
#include "desktop/DesktopReviewService.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(DesktopReviewServiceTest, ATicketPutsTheDialogUpAndThePicksAnswerCompletesTheLaunch) {
    struct Case {
        const char* what;
        int pick;
    } cases[] = {{"a star", 4}, {"all five", 5}, {"not now", DesktopReviewService::kNotNow}};
    for (const Case& c : cases) {
        DesktopReviewService review;
        auto request = review.RequestReviewFlow();
        ASSERT_TRUE(request.IsDone()) << c.what << ": the ticket is handed out at once";
        ASSERT_EQ(request.result().error, kReviewOk);
        auto launch = review.LaunchReviewFlow(request.result().ticket);
        EXPECT_TRUE(review.asking()) << c.what;
        EXPECT_FALSE(launch.IsDone()) << c.what << ": the launch waits for the player";

        // One past either end of the star range, so neither may finish the launch. It also means
        // that kNotNow, which does finish it, cannot be -1.
        review.Answer(DesktopReviewService::kMostStars + 1);
        review.Answer(-1);
        EXPECT_FALSE(launch.IsDone()) << c.what << ": a pick out of range is no answer";

        review.Answer(c.pick);
        EXPECT_TRUE(launch.IsDone()) << c.what;
        EXPECT_EQ(launch.result().error, kReviewOk) << c.what;
        EXPECT_FALSE(review.asking()) << c.what;
        EXPECT_EQ(review.lastAnswer(), c.pick) << c.what;
    }
}

TEST(DesktopReviewServiceTest, ALaunchThatCannotPromptCompletesAtOnceWithoutTheDialog) {
    DesktopReviewService review;
    // Launched and answered before the cases run, so the ticket is spent and no dialog is left up
    // to blur their results.
    const ReviewTicket used = review.RequestReviewFlow().result().ticket;
    review.LaunchReviewFlow(used);
    review.Answer(3);

    struct Case {
        const char* what;
        ReviewTicket ticket;
        int error;
    } cases[] = {
        {"the empty ticket", {}, kReviewBadTicket},
        {"a ticket never handed out", {used.id + 100}, kReviewBadTicket},
        {"a ticket used before", used, kReviewBadTicket},
    };
    for (const Case& c : cases) {
        auto launch = review.LaunchReviewFlow(c.ticket);
        EXPECT_TRUE(launch.IsDone()) << c.what;
        EXPECT_EQ(launch.result().error, c.error) << c.what;
        EXPECT_FALSE(review.asking()) << c.what;
    }

    // One dialog at a time: a second launch meanwhile is one the store chose not to show.
    auto first = review.LaunchReviewFlow(review.RequestReviewFlow().result().ticket);
    // The second ticket is fresh, so kReviewOk here comes from the open dialog and not from the
    // ticket check.
    auto second = review.LaunchReviewFlow(review.RequestReviewFlow().result().ticket);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.result().error, kReviewOk);
    EXPECT_FALSE(first.IsDone());
    review.Answer(DesktopReviewService::kNotNow);
    EXPECT_TRUE(first.IsDone());
}

// A star is thanked for a moment from the first frame that draws the thanks; "Not now" is not.
TEST(DesktopReviewServiceTest, AStarIsThankedForAMomentAndNotNowIsNot) {
    for (const int pick : {4, DesktopReviewService::kNotNow}) {
        DesktopReviewService review;
        review.LaunchReviewFlow(review.RequestReviewFlow().result().ticket);
        // Asking before an answer must not start the thanks either, or the period would be counted
        // from 10 and not from 20.
        EXPECT_FALSE(review.Thanking(10)) << "not before an answer";
        review.Answer(pick);
        const bool star = pick != DesktopReviewService::kNotNow;
        EXPECT_EQ(review.Thanking(20), star) << pick;
        EXPECT_EQ(review.Thanking(20 + DesktopReviewService::kThanksSeconds - 0.1), star) << pick;
        // The end is exclusive: the thanks started at 20, and at exactly 20 + kThanksSeconds they
        // are over.
        EXPECT_FALSE(review.Thanking(20 + DesktopReviewService::kThanksSeconds)) << pick;
        EXPECT_FALSE(review.Thanking(20)) << "once over, over";
    }
}

}  // namespace
}  // namespace fw
