// Front of the platform's in-app review service: the store hands out a ticket for one prompt, then shows
// its rating prompt with that ticket. Both steps complete later, on the main thread. Whether the prompt
// really appears is the store's decision; the player's answer is never reported.
#pragma once

#include <memory>
#include <vector>

#include "engine/Async.h"

namespace fw {

// Error codes of the review service; 0 is success, anything else means no prompt.
inline constexpr int kReviewOk = 0;
inline constexpr int kReviewUnavailable = 1;  // no store on this device or none installed
inline constexpr int kReviewBadTicket = 2;    // the ticket was used already or never handed out

// Good for one prompt. `id` 0 is the empty ticket.
struct ReviewTicket {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

struct ReviewTicketResult {
    int error = kReviewOk;
    ReviewTicket ticket;
};

struct ReviewLaunchResult {
    int error = kReviewOk;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual Async<ReviewTicketResult> RequestReviewFlow() = 0;
    // Completes when the prompt is done or the store chose not to show it.
    virtual Async<ReviewLaunchResult> LaunchReviewFlow(const ReviewTicket& ticket) = 0;
};

// No store: every request completes at once with kReviewUnavailable.
class NullReviewService : public ReviewService {
public:
    Async<ReviewTicketResult> RequestReviewFlow() override;
    Async<ReviewLaunchResult> LaunchReviewFlow(const ReviewTicket& ticket) override;
};

// Completes with the configured results: at once, or when CompleteHeld() is called if
// `holdCompletions` is set. Serves tests and the headless runner; records what it was asked.
class ScriptedReviewService : public ReviewService {
public:
    int requestError = kReviewOk;
    int launchError = kReviewOk;
    bool holdCompletions = false;

    int requests = 0;
    std::vector<ReviewTicket> launched;  // tickets passed to LaunchReviewFlow, in call order

    Async<ReviewTicketResult> RequestReviewFlow() override;
    Async<ReviewLaunchResult> LaunchReviewFlow(const ReviewTicket& ticket) override;
    // Completes every held operation, oldest first.
    void CompleteHeld();

private:
    int nextTicket_ = 1;
    std::vector<Async<ReviewTicketResult>> heldRequests_;
    std::vector<ReviewTicketResult> heldRequestResults_;
    std::vector<Async<ReviewLaunchResult>> heldLaunches_;
};

// The installed review service (engine().services.review) or a process-wide null one.
ReviewService& Review();
// The same as a shared handle, for a component that keeps the service across a sequence.
std::shared_ptr<ReviewService> ReviewHandle();

}  // namespace fw
