// The review service of the window, where no store exists: the "store" is a small dialog of the front
// end's own, "Enjoying Fangwood? Rate it" with five stars and "Not now". A ticket is handed out at once;
// launching with it puts the dialog up, and the launch completes (on the main thread, from the front
// end's input) when the player picks a star or "Not now". The pick stays with the service, as a store
// keeps it; the game never learns it.
#pragma once

#include <optional>
#include <set>

#include "engine/ReviewService.h"

namespace fw {

class DesktopReviewService : public ReviewService {
public:
    static constexpr int kNotNow = 0;
    static constexpr int kMostStars = 5;

    Async<ReviewTicketResult> RequestReviewFlow() override;
    // A ticket handed out here and not used yet puts the dialog up. While it is up, another launch
    // completes at once unshown, as a store that chose not to prompt twice. A used, unknown or empty
    // ticket completes at once with kReviewBadTicket.
    Async<ReviewLaunchResult> LaunchReviewFlow(const ReviewTicket& ticket) override;

    // Whether the dialog is up: the front end draws it and takes the player's pick.
    bool asking() const { return launch_.has_value(); }
    // The player's pick: 1 to kMostStars stars, or kNotNow. Takes the dialog down and completes the
    // launch. Ignored when not asking or out of range.
    void Answer(int stars);
    // The latest pick, none before the first.
    std::optional<int> lastAnswer() const { return lastAnswer_; }
    // After a star, the front end thanks the player for kThanksSeconds from the first frame that asks
    // (`now`: its real seconds); "Not now" is not thanked.
    static constexpr double kThanksSeconds = 1.5;
    bool Thanking(double now);

private:
    std::set<int> unused_;  // tickets handed out and not launched yet
    int nextTicket_ = 1;
    std::optional<Async<ReviewLaunchResult>> launch_;
    std::optional<int> lastAnswer_;
    bool thank_ = false;
    std::optional<double> thanksFrom_;
};

}  // namespace fw
