// Frame times. Scaled time stands still while `timeScale` is 0; unscaled time always runs.
#pragma once

namespace fw {

namespace detail {
// Slack for comparing accumulated frame times with a deadline (seconds).
inline constexpr double kTimeEpsilon = 1e-7;
}  // namespace detail

struct Time {
    float deltaTime = 0;           // scaled seconds of this frame (the fixed step inside a fixed step)
    float unscaledDeltaTime = 0;   // real seconds of this frame
    float timeScale = 1;           // any value >= 0; the game uses 0 and 1
    float fixedDeltaTime = 0.02f;  // scaled seconds per fixed step
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // real seconds since start
    double realtimeSinceStartup = 0;
    long frameCount = 0;
};

}  // namespace fw
