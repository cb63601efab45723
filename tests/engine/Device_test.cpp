/*
 * Checks that DeviceState takes valid quality levels and resolutions and refuses others with one
 * logged error, keeping the values it had.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

using DeviceTest = testing::EngineTest;

TEST_F(DeviceTest, QualityLevelOutsideThePresetsIsRefusedWithAnError) {
    struct Case {
        int asked;
        int kept;
        bool error;
    };
    // -1 and 4 lie just outside the accepted 0 to 3; the 2 they leave behind is the level a new
    // DeviceState starts with.
    for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{-1, 2, true}, Case{4, 2, true}}) {
        DeviceState d;
        // Each case counts its own errors.
        Log::Clear();
        d.SetQualityLevel(c.asked);
        EXPECT_EQ(d.qualityLevel, c.kept) << c.asked;
        EXPECT_EQ(Log::ErrorLines().size(), c.error ? 1u : 0u) << c.asked;
    }
}

TEST_F(DeviceTest, ResolutionNeedsPositiveSizes) {
    DeviceState d;
    d.SetResolution(800, 480, true);
    EXPECT_EQ(d.screenWidth, 800);
    EXPECT_EQ(d.screenHeight, 480);
    EXPECT_TRUE(d.fullScreen);
    d.SetResolution(0, 480, false);
    EXPECT_EQ(d.screenWidth, 800);
    // The refused call asked for a window, so even a valid part of it is not applied.
    EXPECT_TRUE(d.fullScreen);
    EXPECT_EQ(Log::ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace fw
