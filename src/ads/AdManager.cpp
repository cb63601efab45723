/*
 * Connects the game to the ad service: banners at start, rewarded videos on request, and
 * interstitials as the fallback. A rewarded request stores its reward code in typeOfReward before
 * the video shows, and the service's later reward event hands that code to the dispatch table.
 * Events arrive through a subscription held between OnEnabled and OnDisabled. An interstitial
 * asked for while a prompt is open is remembered in a flag that Update polls.
 */
#include "ads/AdManager.h"

#include "ads/Reward.h"
#include "ads/RewardDispatch.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Modals.h"

using fw::Log::Debug;

void AdManager::OnCreated() {
    // The first manager takes the shared slot; a later one leaves it alone while it is filled.
    if (!instance) instance = HandleTo<AdManager>();
    Debug("ad service plug-in version " + fw::Ads().PluginVersion());
}

void AdManager::Start() {
    // Initialisation comes before any banner request. The two switches are independent, so a
    // banner is still requested when initialisation is turned off.
    if (useInitialization) fw::Ads().Init(androidAppKey);
    if (!useBanner) return;
    switch (bannerPosition) {
        case BannerPositions::BOTTOM:
            fw::Ads().LoadBanner(fw::BannerPosition::Bottom, "BOTTOM");
            break;
        case BannerPositions::TOP:
            fw::Ads().LoadBanner(fw::BannerPosition::Top, "TOP");
            break;
        default:
            break;  // no banner for an unknown position
    }
}

void AdManager::OnEnabled() {
    fw::Handle<AdManager> self = HandleTo<AdManager>();
    // Each call goes through the handle, so a manager destroyed mid-delivery is simply skipped.
    auto call = [self](auto op) {
        // Wraps a member function as a callback that looks the manager up again on each delivery.
        // Both captures are copies, since the callback outlives this call.
        return [self, op](auto&&... args) {
            if (AdManager* m = self.Get()) (m->*op)(args...);
        };
    };
    fw::RewardedVideoCallbacks callbacks;
    callbacks.availabilityChanged = call(&AdManager::RewardedVideoAvailabilityChangedEvent);
    callbacks.opened = call(&AdManager::RewardedVideoAdOpenedEvent);
    callbacks.closed = call(&AdManager::RewardedVideoAdClosedEvent);
    callbacks.started = call(&AdManager::RewardedVideoAdStartedEvent);
    callbacks.ended = call(&AdManager::RewardedVideoAdEndedEvent);
    callbacks.rewarded = call(&AdManager::RewardedVideoAdRewardedEvent);
    callbacks.showFailed = call(&AdManager::RewardedVideoAdShowFailedEvent);
    callbacks.clicked = call(&AdManager::RewardedVideoAdClickedEvent);
    subscription_ = fw::Ads().SubscribeRewardedVideo(std::move(callbacks));
}

// Ends what OnEnabled subscribed to; enabling again makes a fresh subscription.
void AdManager::OnDisabled() { subscription_.Reset(); }

void AdManager::Update() {
    if (!interstitialWaiting_ || fw::Modals::any()) return;
    // Cleared before showing, or the interstitial would be requested again every frame. Being a
    // single flag, it also merges several requests made during one prompt into one.
    interstitialWaiting_ = false;
    ShowInterstitialAd();
}

void AdManager::OnApplicationPause(bool isPaused) { fw::Ads().OnApplicationPause(isPaused); }

bool AdManager::HasNetwork() {
    return fw::engine().device.reachability != fw::NetworkReachability::NotReachable;
}

// Goes through the shared instance, so callers need no manager of their own. Without a network it
// stops before the interstitial fallback too, and the pending reward stays as it was.
void AdManager::Rewardad(std::int32_t reward) {
    Debug(std::to_string(reward) + "    Reward");
    if (!HasNetwork()) return;
    if (AdManager* m = instance.Get()) {
        m->ShowRewardedVideoAd(reward);
    } else {
        Debug("no ad manager in this scene; rewarded video not shown");
    }
}

void AdManager::DropPendingReward(std::int32_t reward) {
    // Clears only a matching code: dropping Revive leaves any other pending reward in place.
    if (typeOfReward == reward) typeOfReward = Reward::None;
}

void AdManager::ShowRewardedVideoAd(std::int32_t code) {
    Debug("rewarded video requested");
    if (fw::Ads().IsRewardedVideoAvailable()) {
        // Stored before the video starts because the reward event names only a placement, not this
        // code. A newer request overwrites an unpaid one.
        typeOfReward = code;
        fw::Ads().OnApplicationPause(true);
        fw::Ads().ShowRewardedVideo();
    } else {
        // The fallback leaves typeOfReward untouched, so this request's code is never recorded.
        ShowInterstitialAd();
        Debug("no rewarded video available");
    }
}

void AdManager::ShowInterstitialAd() {
    Debug("interstitial requested");
    if (fw::Modals::any()) {
        // Never over another prompt: it shows once that one has closed.
        Debug("a prompt is open; the interstitial waits");
        interstitialWaiting_ = true;
        return;
    }
    if (fw::Ads().IsInterstitialReady()) {
        fw::Ads().OnApplicationPause(true);
        fw::Ads().ShowInterstitial();
    } else {
        // This only starts a load and does not set the waiting flag, so nothing shows until a
        // later request finds the interstitial ready.
        fw::Ads().LoadInterstitial();
        Debug("no interstitial ready; loading one");
    }
}

bool AdManager::IsRewardVideoReady() { return fw::Ads().IsRewardedVideoAvailable(); }

void AdManager::LoadInterstitialAd() { fw::Ads().LoadInterstitial(); }

void AdManager::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    Debug(std::string("rewarded video availability changed: ") + (canShowAd ? "True" : "False"));
}

void AdManager::RewardedVideoAdOpenedEvent() { Debug("rewarded video opened"); }

// The order of events matters for a revive: a reward event that comes first still finds the code,
// while one that comes after the close finds None.
void AdManager::RewardedVideoAdClosedEvent() {
    fw::Ads().OnApplicationPause(false);
    // A revive left pending after its video closed must not pay later; the other codes may.
    DropPendingReward(Reward::Revive);
}

void AdManager::RewardedVideoAdStartedEvent() { Debug("rewarded video started"); }

void AdManager::RewardedVideoAdEndedEvent() { Debug("rewarded video ended"); }

void AdManager::RewardedVideoAdRewardedEvent(const fw::AdPlacement& placement) {
    Debug("rewarded video paid " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
    // A dispatch table set on this manager takes precedence over the game's own. The placement's
    // amount and name are only logged; what is paid depends on the stored code.
    const RewardDispatch& dispatch = rewardDispatch ? *rewardDispatch : RewardDispatch::Game();
    dispatch.Dispatch(typeOfReward.ref());
    // Lifted here as well as on closing, so it does not matter which of the two events comes
    // first.
    fw::Ads().OnApplicationPause(false);
}

void AdManager::RewardedVideoAdShowFailedEvent(const fw::AdError& error) {
    Debug("rewarded video show failed: " + std::to_string(error.code) + " " + error.description);
}

void AdManager::RewardedVideoAdClickedEvent(const fw::AdPlacement& placement) {
    Debug("rewarded video clicked: " + placement.rewardName);
}
