/*
 * Moves the coin by a share of the remaining distance per frame and schedules its removal on the
 * first update.
 */
#include "rewards/CoinCollector.h"

#include "engine/Engine.h"

void CoinCollector::Update() {
    // At 0.02 seconds a frame t is 0.04; the clamp keeps a frame over half a second from
    // overshooting.
    const float t = fw::Clamp01(2 * engine().time.deltaTime);
    if (coinsBar) object().SetPosition(fw::Lerp(object().position(), coinsBar->position(), t));
    if (!routine.IsValid()) routine = StartSequence(RemoveLater());
}

fw::Sequence CoinCollector::RemoveLater() {
    co_await fw::WaitSeconds{kLifeSeconds};
    engine().Destroy(object());
}
