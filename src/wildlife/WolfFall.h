// The moment of the wolf's death, before the revive offer comes: it plays its "die" clip and its death
// cry (its look lays the body down), and `message` ("You fell") shows for `messageSeconds`, the offer's
// delay.
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

class WolfFall : public fw::Component {
public:
    fw::ObjectHandle message;  // inactive until the fall
    float messageSeconds = 3;  // scaled seconds
    std::shared_ptr<const fw::AudioClip> cry =
        std::make_shared<const fw::AudioClip>(fw::AudioClip{"WolfDeath", 1.2f});
    static constexpr const char* kDieClip = "die";

    void Fall();  // bound to the wolf's death
    bool fallen() const { return fallen_; }

private:
    fw::Sequence HideMessage();
    bool fallen_ = false;
};
