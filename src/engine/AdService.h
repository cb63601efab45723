// Front of the ad-mediation service: rewarded videos, interstitials and one banner. Rewarded-video
// events reach the game through subscriptions; implementations deliver them on the main thread, from
// the engine's frame, never from inside the call that caused them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

enum class BannerPosition { Top, Bottom };

// What a rewarded video pays, as the network reports it (informational; the game pays by its own code).
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    std::int32_t rewardAmount = 0;
};

struct AdError {
    std::int32_t code = 0;
    std::string description;
};

// The eight rewarded-video events. Unset members are simply not called.
struct RewardedVideoCallbacks {
    std::function<void(bool canShowAd)> availabilityChanged;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> started;
    std::function<void()> ended;
    std::function<void(const AdPlacement&)> rewarded;
    std::function<void(const AdError&)> showFailed;
    std::function<void(const AdPlacement&)> clicked;
};

namespace detail {
struct AdListeners {
    std::vector<std::pair<int, RewardedVideoCallbacks>> entries;
    int nextId = 0;
};
}  // namespace detail

// Keeps its callbacks registered while it lives; destroying or resetting it unsubscribes, so a
// subscriber that dies can never be called. Outliving the service is harmless.
class AdSubscription {
public:
    AdSubscription() = default;
    AdSubscription(std::weak_ptr<detail::AdListeners> list, int id) : list_(std::move(list)), id_(id) {}
    AdSubscription(AdSubscription&& other) noexcept;
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Reset(); }

    void Reset();
    bool active() const;

private:
    std::weak_ptr<detail::AdListeners> list_;
    int id_ = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    // Starts the network with the application key. The key is a secret of the publisher: no
    // implementation logs or reports it.
    virtual void Init(const std::string& appKey) = 0;
    // A banner of the standard size (320x50) at the top or bottom edge; it stays up for the run.
    virtual void LoadBanner(BannerPosition position, const std::string& placementName) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // Without a video available the network answers with a show-failed event.
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Shows nothing when none is ready.
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    // The application's paused (true) / resumed (false) state, as the network wants to know it.
    virtual void OnApplicationPause(bool isPaused) = 0;
    virtual std::string PluginVersion() = 0;

    [[nodiscard]] AdSubscription SubscribeRewardedVideo(RewardedVideoCallbacks callbacks);
    std::size_t subscriberCount() const { return listeners_->entries.size(); }

protected:
    // Delivery to every subscriber registered now; one unsubscribed by an earlier call is skipped.
    // A throwing callback is logged as an error and does not stop the others.
    void EmitAvailabilityChanged(bool canShowAd);
    void EmitOpened();
    void EmitClosed();
    void EmitStarted();
    void EmitEnded();
    void EmitRewarded(const AdPlacement& placement);
    void EmitShowFailed(const AdError& error);
    void EmitClicked(const AdPlacement& placement);

private:
    template <class Pick>
    void Emit(const char* what, Pick pick);
    std::shared_ptr<detail::AdListeners> listeners_ = std::make_shared<detail::AdListeners>();
};

// Does nothing: no video, no interstitial, no events.
class NullAdService : public AdService {
public:
    void Init(const std::string&) override {}
    void LoadBanner(BannerPosition, const std::string&) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void LoadInterstitial() override {}
    void OnApplicationPause(bool) override {}
    std::string PluginVersion() override { return "none"; }
};

// The installed service of the current engine, or a process-wide null service.
AdService& Ads();

}  // namespace fw
