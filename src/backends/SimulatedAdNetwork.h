// The ad network the desktop game runs, since no ad SDK exists there. Ads load after a delay and fill
// at a set rate; a shown ad runs for a set time in real seconds (it plays on while game time is stopped)
// and then reports opened, started, ended, rewarded and closed in that order (or closed before
// rewarded, as some networks do). Everything advances from the engine's frame with the engine's
// unscaled time and its own seeded generator, so a headless run is exact.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/Random.h"

namespace fw {

class Engine;

struct SimulatedAdSettings {
    float fillRate = 1.0f;          // chance, 0..1, that a finished load has an ad
    float loadDelaySeconds = 3.0f;  // real seconds from a load to its result
    float adLengthSeconds = 5.0f;   // real seconds a shown ad runs before it can pay
    bool closedBeforeRewarded = false;
    std::uint32_t seed = 1;  // fill decisions
    AdPlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};
    // A shown ad waits at its end for CloseShownAd (a window with a player); else it closes itself
    // there (headless runs, the autoplay bot).
    bool waitsForClose = false;
};

class SimulatedAdNetwork : public AdService {
public:
    enum class AdKind { None, Interstitial, RewardedVideo };
    struct Banner {
        BannerPosition position = BannerPosition::Bottom;
        std::string placementName;
    };

    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});

    void Init(const std::string& appKey) override;
    void LoadBanner(BannerPosition position, const std::string& placementName) override;
    bool IsRewardedVideoAvailable() override { return rewardedReady_; }
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override { return interstitialReady_; }
    void ShowInterstitial() override;
    void LoadInterstitial() override;
    void OnApplicationPause(bool isPaused) override { paused_ = isPaused; }
    std::string PluginVersion() override { return "Fangwood simulated ad network 1.0"; }

    // Moves the network to `now` (real seconds, never backwards): finishes loads and shows and
    // delivers the events that are due, in order.
    void Advance(double now);

    // What a front end draws: the ad on screen, its seconds left (0 once it may be closed), the banner.
    AdKind showing() const { return showing_; }
    double secondsLeft() const;
    const std::optional<Banner>& banner() const { return banner_; }
    // The ad's close button. A rewarded video closed before its time is up pays nothing.
    void CloseShownAd();
    // Whether ads shown from now on wait for CloseShownAd at their end (see the settings).
    void SetWaitsForClose(bool waits) { settings_.waitsForClose = waits; }
    bool applicationPaused() const { return paused_; }
    const SimulatedAdSettings& settings() const { return settings_; }

private:
    enum class Event {
        AvailabilityOn,
        AvailabilityOff,
        Opened,
        Started,
        Ended,
        Rewarded,
        Closed,
        NoFill,
        Busy
    };
    struct Pending {
        double at;
        Event event;
        int show;  // the show it belongs to; 0 for none
    };
    bool Fills();
    void Queue(double at, Event event, int show = 0) { pending_.push_back({at, event, show}); }
    void Deliver(Event event);
    void StartShow(AdKind kind);
    // Queues the closed report of the shown ad, with the reward in the order the network uses.
    void QueueClose(double at, bool withReward);
    void FinishShow();

    SimulatedAdSettings settings_;
    Random random_;
    std::vector<Pending> pending_;
    std::optional<Banner> banner_;
    std::optional<double> rewardedLoadAt_;
    std::optional<double> interstitialLoadAt_;
    double now_ = 0;
    double showEnd_ = 0;
    AdKind showing_ = AdKind::None;
    bool showWaits_ = false;  // the shown ad waits for its close button
    int showId_ = 0;
    bool initialized_ = false;
    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    bool paused_ = false;
};

// Installs a simulated network as the engine's ad service and advances it once a frame (after the
// late update) for as long as it is installed.
std::shared_ptr<SimulatedAdNetwork> InstallSimulatedAds(Engine& engine, SimulatedAdSettings settings = {});

}  // namespace fw
