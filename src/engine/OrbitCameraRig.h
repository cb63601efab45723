// Third-person camera rig: the camera circles `follow` on one of three stacked orbits and looks at
// `lookAt` (or at `follow` when none is set). `verticalAxis` 0..1 picks the orbit height: 0 the
// bottom, 0.5 the middle, 1 the top, blended in between. Motion is kept simple (no collision, no
// damping) until the desktop front end needs more. Runs in the late phase, after the target moved.
#pragma once

#include <algorithm>
#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace fw {

class OrbitCameraRig : public Component {
public:
    enum OrbitIndex { Top = 0, Middle = 1, Bottom = 2 };
    struct Orbit {
        float height;  // metres above the follow target
        float radius;  // metres from the follow target, horizontally
    };

    ObjectHandle follow;
    ObjectHandle lookAt;
    std::array<Orbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};
    float verticalAxis = 0.5f;  // 0..1
    float yawDeg = 0;           // around the follow target, relative to its heading
    // Metres the camera is thrown about on top of its orbit; falls away in real time.
    float shake = 0;
    static constexpr float kShakeFalloff = 9;  // per real second

    void Shake(float metres) { shake = std::max(shake, metres); }

    Orbit& orbit(OrbitIndex i) { return orbits[static_cast<std::size_t>(i)]; }
    // The height and radius that `verticalAxis` selects.
    Orbit Current() const;
    void LateUpdate() override;
};

}  // namespace fw
