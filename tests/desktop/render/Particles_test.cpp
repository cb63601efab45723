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
    // One billboard a drop or flake (but those right at the lens): a raindrop is one streak down its fall.
    ASSERT_LE(drawn.size(), 50u + 30u);
    ASSERT_GT(drawn.size(), 70u);
    const Vec3 fall = (Vec3{0, -rain.fallSpeed, 0} + rain.wind).Normalized();
    int streaks = 0;
    for (const Billboard& b : drawn) {
        if (b.streak.SqrLength() > 0) {
            ++streaks;
            EXPECT_NEAR(b.streak.Length(), rain.size, 1e-4f);
            EXPECT_GT(Dot(b.streak.Normalized(), fall), 0.999f);
        }
        EXPECT_LE(std::fabs(b.centre.x - eye.x), rain.area.x / 2 + rain.size);
        EXPECT_LE(std::fabs(b.centre.y - eye.y), rain.area.y / 2 + rain.size);
        EXPECT_LE(std::fabs(b.centre.z - eye.z), rain.area.z / 2 + rain.size);
    }
    EXPECT_GT(streaks, 40);
    EXPECT_LE(streaks, 50) << "snow falls as flakes";
    sky.SetActive(false);
    particles.Update(eng(), 1.0f / 60, eye);
    EXPECT_EQ(particles.live(), 0u);
}

}  // namespace
}  // namespace fw::testing
