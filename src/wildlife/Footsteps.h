// Footfalls of a walking or running body: a one-shot of `step` on the object's AudioSource every
// `strideMetres` it travels over the ground. Standing, turning on the spot and falling make none.
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Footsteps : public fw::Component {
public:
    std::shared_ptr<const fw::AudioClip> step;
    float strideMetres = 1.2f;

    void OnEnabled() override;
    void Update() override;

private:
    fw::Vec3 last_;
    float travelled_ = 0;
};
