// The game's one way to the ad service: starts it, puts up the banner, shows interstitials and rewarded
// videos, and on a reward report runs the reward dispatch on the pending code. The pending code is
// class-wide, so it survives the replacement of the scene that holds the manager.
#pragma once

#include <cstdint>
#include <string>

#include "engine/AdService.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RunValue.h"

class RewardDispatch;

class AdManager : public fw::Component {
public:
    enum class BannerPositions : std::int32_t { TOP = 0, BOTTOM = 1 };

    static inline fw::Handle<AdManager> instance;
    // Reward code of the video being shown; 0: none.
    static inline fw::RunValue<std::int32_t> typeOfReward{0};

    bool useInitialization = true;
    std::string androidAppKey;  // publisher secret: handed to the service, never logged
    std::string iOSAppKey;      // the other mobile platform's key: a desktop build never reads it
    bool useBanner = false;
    BannerPositions bannerPosition = BannerPositions::BOTTOM;
    // Empty: the game's reward table. Tests point it at their own.
    const RewardDispatch* rewardDispatch = nullptr;

    // The request every screen's reward buttons make: a debug line "<code>    Reward", then, when the
    // device has a network, a rewarded video through the live manager.
    static void Rewardad(std::int32_t reward);
    // Forgets the pending video's code when it is `reward`: what it would pay is gone.
    static void DropPendingReward(std::int32_t reward);

    void ShowRewardedVideoAd(std::int32_t typeOfReward);
    // Shows a ready interstitial, or asks for one to be loaded.
    void ShowInterstitialAd();
    bool IsRewardVideoReady();
    void LoadInterstitialAd();

    // The eight rewarded-video callbacks.
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const fw::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const fw::AdError& error);
    void RewardedVideoAdClickedEvent(const fw::AdPlacement& placement);

    void OnCreated() override;
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;  // shows an interstitial that waited for a prompt to close
    // Pause forwarding: the flag goes to the ad service unchanged.
    void OnApplicationPause(bool isPaused) override;

    static bool HasNetwork();

private:
    fw::AdSubscription subscription_;
    bool interstitialWaiting_ = false;
};
