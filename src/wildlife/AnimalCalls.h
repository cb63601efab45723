// An animal's own call now and then while it lives (a deer's bleat, a boar's grunt, a bear's roar), so
// the forest sounds inhabited and a player can hear where the prey is. The wait between calls is drawn
// afresh each time from [minSeconds, maxSeconds] of game time.
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"

class AnimalCalls : public fw::Component {
public:
    std::shared_ptr<const fw::AudioClip> call;
    float minSeconds = 9;
    float maxSeconds = 20;

    void OnEnabled() override;
    void Update() override;

private:
    double nextAt_ = 0;
    void Wait();
};
