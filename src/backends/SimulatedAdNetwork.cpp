/*
 * Imitates an ad network on a clock that Advance moves forward. Showing a rewarded video does not
 * call handlers directly but queues timed events, which Advance delivers once they are due. Load
 * timers become ready flags, a show uses up its flag, and showing_ stays set until the ad ends or
 * is closed. A finished rewarded video starts its next load by itself, while an interstitial has
 * to be requested again.
 */
#include "backends/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FrameTicker.h"
#include "engine/Log.h"

namespace fw {

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

void SimulatedAdNetwork::Init(const std::string& appKey) {
    (void)appKey;  // accepted, never stored or logged
    if (initialized_) return;
    initialized_ = true;
    rewardedLoadAt_ = now_ + settings_.loadDelaySeconds;
    Log::Debug("simulated ad network started");
}

void SimulatedAdNetwork::LoadBanner(BannerPosition position, const std::string& placementName) {
    if (!initialized_) {
        Log::Debug("simulated ad network: banner asked before start");
        return;
    }
    banner_ = Banner{position, placementName};
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    if (showing_ != AdKind::None) {
        Queue(now_, Event::Busy);
        return;
    }
    if (!rewardedReady_) {
        Queue(now_, Event::NoFill);
        return;
    }
    rewardedReady_ = false;
    // Must come before the queueing, since it sets the showId_ and showEnd_ used there. A show
    // started at 10 with a length of 5 has three events due at 10 and Ended at 15.
    StartShow(AdKind::RewardedVideo);
    Queue(now_, Event::AvailabilityOff, showId_);
    Queue(now_, Event::Opened, showId_);
    Queue(now_, Event::Started, showId_);
    Queue(showEnd_, Event::Ended, showId_);
    // A video that waits for its close button reports closed (and, on networks that do so, the reward
    // after it) when the button is pressed.
    if (!showWaits_) {
        QueueClose(showEnd_, true);
    } else if (!settings_.closedBeforeRewarded) {
        Queue(showEnd_, Event::Rewarded, showId_);
    }
}

// The new id marks this show's events, so that CloseShownAd can withdraw them without touching
// those of another show.
void SimulatedAdNetwork::StartShow(AdKind kind) {
    showing_ = kind;
    showWaits_ = settings_.waitsForClose;
    showEnd_ = now_ + settings_.adLengthSeconds;
    ++showId_;
}

// Both events get the same time, so the order of the calls decides whether the reward comes before
// or after the closing.
void SimulatedAdNetwork::QueueClose(double at, bool withReward) {
    if (withReward && !settings_.closedBeforeRewarded) Queue(at, Event::Rewarded, showId_);
    Queue(at, Event::Closed, showId_);
    if (withReward && settings_.closedBeforeRewarded) Queue(at, Event::Rewarded, showId_);
}

void SimulatedAdNetwork::ShowInterstitial() {
    if (!interstitialReady_ || showing_ != AdKind::None) return;
    interstitialReady_ = false;
    // No events are queued for an interstitial; only showing_ and secondsLeft tell that it is up.
    StartShow(AdKind::Interstitial);
}

void SimulatedAdNetwork::LoadInterstitial() {
    if (!initialized_ || interstitialReady_ || interstitialLoadAt_) return;
    interstitialLoadAt_ = now_ + settings_.loadDelaySeconds;
}

double SimulatedAdNetwork::secondsLeft() const {
    return showing_ == AdKind::None ? 0 : std::max(0.0, showEnd_ - now_);
}

void SimulatedAdNetwork::CloseShownAd() {
    if (showing_ == AdKind::None) return;
    // Closed early: the events still planned for the end are withdrawn and Closed goes out alone,
    // without a reward. A video running from 10 to 15 and closed at 12 gives Closed at 12.
    if (showing_ == AdKind::RewardedVideo && now_ < showEnd_) {
        const int show = showId_;
        std::erase_if(pending_, [show](const Pending& p) {
            return p.show == show &&
                   (p.event == Event::Ended || p.event == Event::Rewarded || p.event == Event::Closed);
        });
        Queue(now_, Event::Closed, show);
    } else if (showing_ == AdKind::RewardedVideo && showWaits_) {
        QueueClose(now_, settings_.closedBeforeRewarded);  // else the reward went out at the end
    }
    FinishShow();
}

void SimulatedAdNetwork::FinishShow() {
    if (showing_ == AdKind::RewardedVideo && !rewardedLoadAt_)
        rewardedLoadAt_ = now_ + settings_.loadDelaySeconds;
    showing_ = AdKind::None;
}

// A random number is drawn only for rates between 0 and 1, so the two extremes leave the seeded
// sequence where it was.
bool SimulatedAdNetwork::Fills() {
    if (settings_.fillRate >= 1) return true;
    if (settings_.fillRate <= 0) return false;
    return random_.Value() < settings_.fillRate;
}

void SimulatedAdNetwork::Advance(double now) {
    // The clock never runs backwards, even if a smaller time is passed in.
    now_ = std::max(now_, now);
    if (rewardedLoadAt_ && now_ >= *rewardedLoadAt_) {
        if (Fills()) {
            rewardedLoadAt_.reset();
            rewardedReady_ = true;
            Queue(now_, Event::AvailabilityOn);
        } else {
            rewardedLoadAt_ = now_ + settings_.loadDelaySeconds;  // networks keep trying for videos
        }
    }
    if (interstitialLoadAt_ && now_ >= *interstitialLoadAt_) {
        interstitialLoadAt_.reset();
        // Unlike a video, an interstitial that finds no fill is not retried; the timer is already
        // cleared, so LoadInterstitial can be called again.
        interstitialReady_ = Fills();
    }
    // Done before delivery, so a handler for Closed finds no ad showing and can start an
    // interstitial that is ready.
    if (showing_ != AdKind::None && !showWaits_ && now_ >= showEnd_) FinishShow();

    // Handlers may show another ad, which queues more; those wait for a later frame only if not yet due.
    while (true) {
        // Searched from the start each time, because a handler may change pending_ and invalidate
        // iterators. The event is copied and erased before its handler runs, so it cannot be
        // delivered twice.
        auto due =
            std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.at <= now_; });
        if (due == pending_.end()) break;
        Event e = due->event;
        pending_.erase(due);
        Deliver(e);
    }
}

void SimulatedAdNetwork::Deliver(Event event) {
    switch (event) {
        case Event::AvailabilityOn:
            return EmitAvailabilityChanged(true);
        case Event::AvailabilityOff:
            return EmitAvailabilityChanged(false);
        case Event::Opened:
            return EmitOpened();
        case Event::Started:
            return EmitStarted();
        case Event::Ended:
            return EmitEnded();
        case Event::Rewarded:
            return EmitRewarded(settings_.placement);
        case Event::Closed:
            return EmitClosed();
        case Event::NoFill:
            return EmitShowFailed({509, "No ads to show"});
        case Event::Busy:
            return EmitShowFailed({510, "An ad is already showing"});
    }
}

std::shared_ptr<SimulatedAdNetwork> InstallSimulatedAds(Engine& engine, SimulatedAdSettings settings) {
    auto network = std::make_shared<SimulatedAdNetwork>(std::move(settings));
    engine.services.ads = network;
    AdvanceEachFrame(engine, network, [](Engine& e, SimulatedAdNetwork* n) {
        // Checked before covering, so a network replaced in the middle of an ad passes false and
        // does not leave the game covered.
        bool installed = e.services.ads.get() == n;
        // A shown ad covers the game until it closes, as it does on a phone.
        e.SetCovered(installed && n->showing() != SimulatedAdNetwork::AdKind::None);
        return installed;
    });
    return network;
}

}  // namespace fw
