/*
 * Checks how the quality level of a frame is chosen from the game's level, the player's own pick
 * and whether a software rasteriser draws it.
 */
#include "desktop/GlFrame.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(FrameQualityTest, ThePlayersPickWinsAndOnlyTheGamesPickIsHeldBackOnASoftwareRasteriser) {
    // A player value of -1 means no pick, while 0 is a real one and beats the game's 3. The
    // software limit only lowers: a game level of 0 stays 0.
    struct Case {
        int game, player;
        bool software;
        int want;
    } cases[] = {
        {3, -1, false, 3}, {3, -1, true, kSoftwareQualityLevel},
        {0, -1, true, 0},  {2, 3, true, 3},  // the player asked for the highest preset on llvmpipe
        {3, 0, false, 0},
    };
    for (const Case& c : cases) {
        DeviceState d;
        d.qualityLevel = c.game;
        d.playerQuality = c.player;
        EXPECT_EQ(FrameQualityLevel(d, c.software), c.want)
            << "game " << c.game << ", player " << c.player << (c.software ? ", software" : "");
    }
    DeviceState ultra;
    ultra.playerQuality = 3;
    EXPECT_EQ(FrameQuality(ultra, true).shadowDistance, DeviceState::Preset(3).shadowDistance);
}

}  // namespace
}  // namespace fw
