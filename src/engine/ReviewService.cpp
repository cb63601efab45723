/*
 * Answers the two review steps without a store. One service refuses both at once, the other
 * replays configured errors and can hold its operations until CompleteHeld(). Callers get the
 * installed service through ReviewHandle(), or one shared null service when there is none.
 */
#include "engine/ReviewService.h"

#include "engine/Engine.h"

namespace fw {

Async<ReviewTicketResult> NullReviewService::RequestReviewFlow() {
    return Async<ReviewTicketResult>::Completed({kReviewUnavailable, {}});
}

Async<ReviewLaunchResult> NullReviewService::LaunchReviewFlow(const ReviewTicket&) {
    return Async<ReviewLaunchResult>::Completed({kReviewUnavailable});
}

Async<ReviewTicketResult> ScriptedReviewService::RequestReviewFlow() {
    ++requests;
    ReviewTicketResult r{requestError, {}};
    // Successful requests get ids 1, 2, 3 and so on; a failed one keeps the empty ticket and uses
    // up no number.
    if (requestError == kReviewOk) r.ticket.id = nextTicket_++;
    if (!holdCompletions) return Async<ReviewTicketResult>::Completed(r);
    heldRequests_.emplace_back();
    // The result is fixed now, at the index of its operation, while a held launch reads
    // launchError only on completion.
    heldRequestResults_.push_back(r);
    return heldRequests_.back();
}

Async<ReviewLaunchResult> ScriptedReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
    launched.push_back(ticket);
    if (!holdCompletions) return Async<ReviewLaunchResult>::Completed({launchError});
    heldLaunches_.emplace_back();
    return heldLaunches_.back();
}

void ScriptedReviewService::CompleteHeld() {
    // Emptying the members first puts operations started during completion into fresh lists, held
    // for the next call.
    auto requests = std::move(heldRequests_);
    auto results = std::move(heldRequestResults_);
    auto launches = std::move(heldLaunches_);
    heldRequests_.clear();
    heldRequestResults_.clear();
    heldLaunches_.clear();
    for (std::size_t i = 0; i < requests.size(); ++i) requests[i].Complete(results[i]);
    for (auto& l : launches) l.Complete({launchError});
}

std::shared_ptr<ReviewService> ReviewHandle() {
    static const auto null = std::make_shared<NullReviewService>();
    Engine* e = Engine::Current();
    if (e && e->services.review) return e->services.review;
    return null;
}

ReviewService& Review() { return *ReviewHandle(); }

}  // namespace fw
