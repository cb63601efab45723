// Asks the store for its in-app rating prompt. The level complete panel starts RequestReview on the
// single instance; the game never learns the player's answer.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ReviewService.h"

class InAppReviewScript : public fw::Component {
public:
    static inline fw::Handle<InAppReviewScript> instance;

    void Start() override;

    // Requests a ticket, then launches the prompt with it. A failed request ends it silently; what the
    // launch reports is ignored. Every run asks for a fresh ticket.
    fw::Sequence RequestReview();

    bool hasTicket() const { return static_cast<bool>(reviewInfo_); }

private:
    std::shared_ptr<fw::ReviewService> reviewManager_;
    fw::ReviewTicket reviewInfo_;
};
