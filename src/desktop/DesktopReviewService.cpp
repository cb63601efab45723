/*
 * Holds at most one pending review launch: launching stores it, the player's answer completes it,
 * and a star also arms a short thank-you that ends by the clock its caller passes in.
 */
#include "desktop/DesktopReviewService.h"

#include <string>

#include "engine/Log.h"

namespace fw {

Async<ReviewTicketResult> DesktopReviewService::RequestReviewFlow() {
    const ReviewTicket ticket{nextTicket_++};
    unused_.insert(ticket.id);
    return Async<ReviewTicketResult>::Completed({kReviewOk, ticket});
}

Async<ReviewLaunchResult> DesktopReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
    // Erasing both checks the ticket and spends it, so a ticket launched while the dialog is
    // already up is used up too.
    if (unused_.erase(ticket.id) == 0) return Async<ReviewLaunchResult>::Completed({kReviewBadTicket});
    if (launch_) return Async<ReviewLaunchResult>::Completed({kReviewOk});
    launch_.emplace();
    return *launch_;
}

void DesktopReviewService::Answer(int stars) {
    if (!launch_ || stars < kNotNow || stars > kMostStars) return;
    lastAnswer_ = stars;
    thank_ = stars != kNotNow;
    // Forgetting the old start gives a second star its full time, even if the first thanks was
    // still showing.
    thanksFrom_.reset();
    Log::Debug(stars == kNotNow ? std::string("review dialog: not now")
                                : "review dialog: " + std::to_string(stars) + " stars");
    // Taken down before completing, so whatever the completion leads to may ask again.
    Async<ReviewLaunchResult> launch = std::move(*launch_);
    launch_.reset();
    launch.Complete({kReviewOk});
}

bool DesktopReviewService::Thanking(double now) {
    if (!thank_) return false;
    // The first call fixes the start: from 10.0 it returns true until just before 11.5, then false
    // until another star.
    if (!thanksFrom_) thanksFrom_ = now;
    if (now - *thanksFrom_ < kThanksSeconds) return true;
    thank_ = false;
    return false;
}

}  // namespace fw
