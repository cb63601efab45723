/*
 * Waits first, then checks network and ad manager, so both reflect the moment of showing.
 */
#include "level/PanelInterstitial.h"

#include "ads/AdManager.h"
#include "engine/Engine.h"

fw::Sequence InterstitialAfter(float realSeconds) {
    co_await fw::WaitRealtime{realSeconds};
    if (!AdManager::HasNetwork()) co_return;
    if (AdManager* ads = AdManager::instance.Get()) ads->ShowInterstitialAd();
}
