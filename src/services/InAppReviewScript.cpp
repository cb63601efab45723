#include "services/InAppReviewScript.h"

#include "engine/Modals.h"

void InAppReviewScript::Start() { instance = HandleTo<InAppReviewScript>(); }

fw::Sequence InAppReviewScript::RequestReview() {
    // Held for the whole run so a service swapped meanwhile cannot vanish under the pending call.
    reviewManager_ = fw::ReviewHandle();
    auto request = reviewManager_->RequestReviewFlow();
    co_await request;
    if (request.result().error != fw::kReviewOk) co_return;

    reviewInfo_ = request.result().ticket;
    const fw::ModalScope prompt;  // on screen until the launch completes
    auto launch = reviewManager_->LaunchReviewFlow(reviewInfo_);
    co_await launch;
    reviewInfo_ = {};
}
