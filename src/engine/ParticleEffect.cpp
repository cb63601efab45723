/*
 * Records each play as a counter step and a timestamp.
 */
#include "engine/ParticleEffect.h"

#include "engine/Engine.h"

namespace fw {

void ParticleEffect::Play() {
    ++playCount_;
    lastPlayTime_ = engine().time.time;
}

}  // namespace fw
