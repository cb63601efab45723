// Test double of the ad service: availability is set by the test, every call is recorded, and the test
// sends the rewarded-video events itself, in any order, whenever it wants.
#pragma once

#include <string>
#include <vector>

#include "engine/AdService.h"

namespace fw {

class ScriptedAdService : public AdService {
public:
    struct BannerRequest {
        BannerPosition position;
        std::string placementName;
    };

    // Scripted answers.
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    bool loadFills = true;  // a load makes an interstitial ready at once

    // Recorded calls.
    std::vector<std::string> initKeys;
    std::vector<BannerRequest> banners;
    std::vector<bool> pauseFlags;  // every OnApplicationPause, in order
    int rewardedShows = 0;
    int interstitialShows = 0;
    int interstitialLoads = 0;

    void Init(const std::string& appKey) override { initKeys.push_back(appKey); }
    void LoadBanner(BannerPosition position, const std::string& placementName) override {
        banners.push_back({position, placementName});
    }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override { ++rewardedShows; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override {
        if (!interstitialReady) return;
        interstitialReady = false;
        ++interstitialShows;
    }
    void LoadInterstitial() override {
        ++interstitialLoads;
        if (loadFills) interstitialReady = true;
    }
    void OnApplicationPause(bool isPaused) override { pauseFlags.push_back(isPaused); }
    std::string PluginVersion() override { return "scripted 0.1"; }

    // The last pause flag sent, or false when none was.
    bool paused() const { return !pauseFlags.empty() && pauseFlags.back(); }

    // Events, delivered at once to every subscriber.
    void SendAvailabilityChanged(bool canShowAd) { EmitAvailabilityChanged(canShowAd); }
    void SendOpened() { EmitOpened(); }
    void SendClosed() { EmitClosed(); }
    void SendStarted() { EmitStarted(); }
    void SendEnded() { EmitEnded(); }
    void SendRewarded(const AdPlacement& placement = {"DefaultRewardedVideo", "Virtual Item", 1}) {
        EmitRewarded(placement);
    }
    void SendShowFailed(const AdError& error) { EmitShowFailed(error); }
    void SendClicked(const AdPlacement& placement = {"DefaultRewardedVideo", "Virtual Item", 1}) {
        EmitClicked(placement);
    }
};

}  // namespace fw
