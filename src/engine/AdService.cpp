/*
 * Keeps the rewarded-video callbacks in a list that the service shares and each AdSubscription
 * refers to only weakly, so either may be destroyed first. Subscribing adds an entry under a fresh
 * id, and Reset erases it by that id. The named Emit functions all go through the one Emit
 * template, which picks the callback to run for each entry.
 */
#include "engine/AdService.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {

AdSubscription::AdSubscription(AdSubscription&& other) noexcept
    : list_(std::move(other.list_)), id_(other.id_) {
    other.list_.reset();
}

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must go first, or its entry would stay listed with no
        // handle left to remove it.
        Reset();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.list_.reset();
    }
    return *this;
}

void AdSubscription::Reset() {
    if (auto list = list_.lock())
        std::erase_if(list->entries, [this](const auto& e) { return e.first == id_; });
    list_.reset();
}

bool AdSubscription::active() const {
    auto list = list_.lock();
    return list && std::any_of(list->entries.begin(), list->entries.end(),
                               [this](const auto& e) { return e.first == id_; });
}

AdSubscription AdService::SubscribeRewardedVideo(RewardedVideoCallbacks callbacks) {
    // Ids start at 1, so the default id 0 never matches an entry.
    int id = ++listeners_->nextId;
    listeners_->entries.emplace_back(id, std::move(callbacks));
    return AdSubscription(listeners_, id);
}

template <class Pick>
void AdService::Emit(const char* what, Pick pick) {
    // Callbacks may subscribe or unsubscribe while this runs, which would upset a walk over the
    // live list. One added meanwhile first hears the next event.
    auto snapshot = listeners_->entries;
    for (auto& entry : snapshot) {
        const auto id = entry.first;
        // Looks in the live list, since the copy still holds entries that an earlier callback
        // removed.
        bool stillThere = std::any_of(listeners_->entries.begin(), listeners_->entries.end(),
                                      [id](const auto& e) { return e.first == id; });
        if (!stillThere) continue;
        try {
            pick(entry.second);
        } catch (const std::exception& e) {
            Log::Error(std::string("ad event ") + what + " threw: " + e.what());
        } catch (...) {
            Log::Error(std::string("ad event ") + what + " threw");
        }
    }
}

void AdService::EmitAvailabilityChanged(bool canShowAd) {
    Emit("availabilityChanged", [&](auto& c) {
        if (c.availabilityChanged) c.availabilityChanged(canShowAd);
    });
}
void AdService::EmitOpened() {
    Emit("opened", [](auto& c) {
        if (c.opened) c.opened();
    });
}
void AdService::EmitClosed() {
    Emit("closed", [](auto& c) {
        if (c.closed) c.closed();
    });
}
void AdService::EmitStarted() {
    Emit("started", [](auto& c) {
        if (c.started) c.started();
    });
}
void AdService::EmitEnded() {
    Emit("ended", [](auto& c) {
        if (c.ended) c.ended();
    });
}
void AdService::EmitRewarded(const AdPlacement& placement) {
    Emit("rewarded", [&](auto& c) {
        if (c.rewarded) c.rewarded(placement);
    });
}
void AdService::EmitShowFailed(const AdError& error) {
    Emit("showFailed", [&](auto& c) {
        if (c.showFailed) c.showFailed(error);
    });
}
void AdService::EmitClicked(const AdPlacement& placement) {
    Emit("clicked", [&](auto& c) {
        if (c.clicked) c.clicked(placement);
    });
}

AdService& Ads() { return InstalledOr<NullAdService>(&Services::ads); }

}  // namespace fw
