/*
 * Runs Particles for a step with a rain and a snow emitter on the same object, then checks how
 * many discs it yields, where they lie and that none outlive the emitters.
 */
#include "desktop/render/Particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/WeatherEmitter.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using ParticlesTest = EngineTest;

// Weather falls round the eye wherever it goes, rain as streaks of several discs, and stops with its
// emitter.
TEST_F(ParticlesTest, WeatherFallsRoundTheEyeWhileItsEmitterIsEnabled) {
    Object& sky = eng().CreateObject("Weather");
    auto& rain = sky.AddComponent<WeatherEmitter>();
    rain.count = 50;
    auto& snow = sky.AddComponent<WeatherEmitter>();
    snow.kind = WeatherEmitter::Kind::Snow;
    snow.count = 30;
    Frames(1);
    Particles particles;
    const Vec3 eye{40, 3, -25};
    particles.Update(eng(), 1.0f / 60, eye);
    std::vector<Billboard> drawn;
    particles.Collect(drawn);
    ASSERT_GT(drawn.size(), 50u + 30u) << "a rain streak is more than one disc";
    for (const Billboard& b : drawn) {
        // The rain's area bounds the snow as well, since neither emitter changes its default. The
        // added size is slack for discs at the edge of the box.
        EXPECT_LE(std::fabs(b.centre.x - eye.x), rain.area.x / 2 + rain.size);
        EXPECT_LE(std::fabs(b.centre.y - eye.y), rain.area.y / 2 + rain.size);
        EXPECT_LE(std::fabs(b.centre.z - eye.z), rain.area.z / 2 + rain.size);
    }
    sky.SetActive(false);
    particles.Update(eng(), 1.0f / 60, eye);
    EXPECT_EQ(particles.live(), 0u);
}

}  // namespace
}  // namespace fw::testing
