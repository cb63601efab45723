/*
 * Moves an object by a fixed amount each frame and counts the footfall sounds, with a fresh engine
 * for each case so that no distance or sound carries over.
 */
#include "wildlife/Footsteps.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using FootstepsTest = EngineTest;

// With a 1.2 m stride, 3 m is 2.5 strides and gives 2 steps, and 9 m is 7.5 and gives 7. The
// falling case also covers 3 m sideways, but drops at 10 m/s and stays silent.
TEST_F(FootstepsTest, OneFootfallPerStrideOverTheGroundAndNoneWhenStillOrFalling) {
    struct Case {
        const char* what;
        Vec3 perFrame;  // metres moved each 1/50 s frame
        int frames;
        int steps;
    } cases[] = {
        {"walking 3 m", {0, 0, 0.06f}, 50, 2},
        {"running 9 m", {0.12f, 0, 0.12f}, 53, 7},
        {"standing", {0, 0, 0}, 50, 0},
        {"falling", {0.06f, -0.2f, 0}, 50, 0},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Object& deer = fresh.CreateObject("Deer");
        AudioSource& voice = deer.AddComponent<AudioSource>();
        Footsteps& feet = deer.AddComponent<Footsteps>();
        feet.step = std::make_shared<AudioClip>(AudioClip{"step_deer", 0.12f});
        feet.strideMetres = 1.2f;
        for (int i = 0; i < c.frames; ++i) {
            deer.SetPosition(deer.position() + c.perFrame);
            fresh.Step(0.02f);
        }
        EXPECT_EQ(voice.oneShotCount(), c.steps) << c.what;
    }
}

}  // namespace
}  // namespace fw::testing
