// A particle effect. Headless it only records that it was played; the desktop front end draws it.
#pragma once

#include "engine/Component.h"

namespace fw {

class ParticleEffect : public Component {
public:
    void Play() { ++playCount_; }
    int playCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace fw
