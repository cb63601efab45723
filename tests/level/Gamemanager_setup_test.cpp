// The level set-up: what the controller builds from the stored keys and the device.
#include <gtest/gtest.h>

#include "hunt/MinimapSettings.h"
#include "level/LevelTest.h"
#include "progress/MyGlobalValues.h"

namespace fw::testing {
namespace {

using GamemanagerSetupTest = LevelTest;

TEST_F(GamemanagerSetupTest, DeviceMemoryPicksTheQualityPresetAndLowMemoryRendersAt800By480) {
    struct Case {
        int memoryMB;
        int quality;
        int width, height;
        bool fullScreen;
    };
    // The edges of the presets: up to 2048 MB gives 0, from 2049 to 4095 gives 2, and from 4096
    // gives 3. Only the lowest changes the resolution and goes full screen.
    for (const Case& c : {Case{2048, 0, 800, 480, true}, Case{2049, 2, 1280, 720, false},
                          Case{4095, 2, 1280, 720, false}, Case{4096, 3, 1280, 720, false}}) {
        // A fresh device for each case, since the 800 by 480 full screen of the first would
        // otherwise carry over into the next.
        eng().device = DeviceState{};
        eng().device.systemMemoryMB = c.memoryMB;
        Play(0);
        EXPECT_EQ(eng().device.qualityLevel, c.quality) << c.memoryMB;
        EXPECT_EQ(eng().device.screenWidth, c.width) << c.memoryMB;
        EXPECT_EQ(eng().device.screenHeight, c.height) << c.memoryMB;
        EXPECT_EQ(eng().device.fullScreen, c.fullScreen) << c.memoryMB;
        EXPECT_EQ(eng().device.vSyncCount, 0);
        EXPECT_EQ(eng().device.targetFrameRate, 60);
    }
}

TEST_F(GamemanagerSetupTest, LevelNumberPicksTheThemeSkyAndEnvironment) {
    struct Case {
        int level;
        int theme;  // -1: past the themes, where the scene's own sky and environments stay
        const char* scene = kGameplayScene;
    };
    // The level past the themes comes after one in a theme, whose sky must not stay.
    for (const Case& c : {Case{5, 0}, Case{9, 0}, Case{10, 1}, Case{15, 1}, Case{19, 1}, Case{20, 2},
                          Case{25, 2}, Case{29, 2}, Case{kLevelCount, -1, kLongGameplayScene}}) {
        Play(c.level, 0, "No", c.scene);
        EXPECT_EQ(eng().device.skyMaterial, c.theme >= 0 ? SkyOfTheme(c.theme) : SceneSky()) << c.level;
        // With theme -1 no index matches, so all three environments must be off.
        for (int t = 0; t < 3; ++t) EXPECT_EQ(Shown("Env" + std::to_string(t)), t == c.theme) << c.level;
    }
}

TEST_F(GamemanagerSetupTest, DayTimeSwitchesOnItsLightingAndSnowNone) {
    // Levels 0..4 are day, fog, rain, noon, snow in the fixture.
    const char* lights[] = {"LightDay", "LightFog", "LightNoon", "LightRain"};
    struct Case {
        int level;
        // Null when no light may be on. The check tests for null before it builds a string,
        // because a std::string cannot be made from a null pointer.
        const char* light;
    };
    for (const Case& c : {Case{0, "LightDay"}, Case{1, "LightFog"}, Case{2, "LightRain"},
                          Case{3, "LightNoon"}, Case{4, nullptr}}) {
        Play(c.level);
        for (const char* l : lights)
            EXPECT_EQ(Shown(l), c.light && std::string(c.light) == l) << c.level << " " << l;
    }
}

TEST_F(GamemanagerSetupTest, TheChosenRowAndWolfAreSwitchedOnAndTheWolfStartsAtTheRowsStart) {
    Gamemanager& g = Play(6, 2);
    EXPECT_TRUE(Shown("Level6"));
    EXPECT_FALSE(Shown("Level5"));
    for (int w = 0; w < kWolfCount; ++w) EXPECT_EQ(Shown("Wolf" + std::to_string(w)), w == 2);
    Object& wolf = Obj("Wolf2");
    EXPECT_EQ(wolf.position(), StartOfLevel(6));
    // The wolf takes over the start's rotation as well as its position.
    EXPECT_EQ(wolf.rotation(), Obj("Start6").rotation());
    EXPECT_FLOAT_EQ(Get<MinimapSettings>("MapCanvas").radarRadius, 100);

    EXPECT_EQ(g.enemiesToKill, 7);
    Text& total = Get<Text>("TotalAnimals");
    EXPECT_EQ(total.text, "7");
    // Overwritten to show that the total is written again as the level runs; a label filled only
    // at set-up would keep this text.
    total.text = "stale";
    Frames(1);
    EXPECT_EQ(total.text, "7");
}

TEST_F(GamemanagerSetupTest, StartEventsNameTheWolfAndTheLevelBand) {
    struct Case {
        int level, wolf;
        const char* wolfEvent;
        const char* start;
        const char* debug;
    };
    // The wolf's number counts from 1, so index 5 is "06", and the space after the underscore is
    // part of the name. Levels 9, 10 and 19 are padded to three digits, but 29 is not.
    for (const Case& c : {Case{9, 0, "Player_Selected_ 01", "levelNo_009__Start", "Level_009__Start"},
                          Case{10, 5, "Player_Selected_ 06", "levelNo_010__Start", "Level_010__Start"},
                          Case{19, 0, "Player_Selected_ 01", "levelNo_019__Start", "Level_019__Start"},
                          Case{29, 1, "Player_Selected_ 02", "levelNo_29__Start", "Level_29__Start"}}) {
        // Each play adds its own events, so the exact count of two and the order, wolf first and
        // then start, hold only on an empty list.
        analytics->events.clear();
        Play(c.level, c.wolf);
        ASSERT_EQ(analytics->events.size(), 2u) << c.level;
        EXPECT_EQ(analytics->events[0].name, c.wolfEvent);
        EXPECT_EQ(analytics->events[1].name, c.start);
        EXPECT_TRUE(Log::HasDebugLine(c.wolfEvent));
        EXPECT_TRUE(Log::HasDebugLine(c.debug));
    }
}

TEST_F(GamemanagerSetupTest, OnlyARevivedLoadCarriesTheKillCountIntoCounterAndBar) {
    struct Case {
        const char* revive;
        int shown;
    };
    // Only "No" starts from zero; an empty value keeps the count just as "Yes" does.
    for (const Case& c : {Case{"Yes", 3}, Case{"No", 0}, Case{"", 3}}) {
        // Set again for each case, because the load with "No" starts the count over.
        MyGlobalValues::enemyKilled = 3;
        Play(4, 0, c.revive);
        EXPECT_EQ(Get<Text>("AnimalKilled").text, std::to_string(c.shown)) << c.revive;
        Slider& bar = Get<Slider>("AchievementSlider");
        // The bar begins at the carried count, not at 0: a revive with 3 of 5 runs from 3 to 5 and
        // stands at its left end.
        EXPECT_FLOAT_EQ(bar.minValue, static_cast<float>(c.shown));
        EXPECT_FLOAT_EQ(bar.maxValue, 5);
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(c.shown));
    }
}

TEST_F(GamemanagerSetupTest, StoredValuesOutsideTheSceneFallBackToAValidLevelAndWolfWithAnError) {
    struct Case {
        int level, wolf;
        int playedLevel, playedWolf;
        std::size_t errors;
    };
    // A level out of range goes to the nearest end, so 30 and the largest int become 29 and -1
    // becomes 0. A wolf out of range goes to 0 from either side, so 9 becomes 0 and not 5. Level
    // and wolf log one error each, which makes two for 35 with 9.
    for (const Case& c : {Case{30, 0, 29, 0, 1}, Case{-1, 0, 0, 0, 1}, Case{2147483647, 0, 29, 0, 1},
                          Case{3, 6, 3, 0, 1}, Case{3, -2, 3, 0, 1}, Case{35, 9, 29, 0, 2}}) {
        // The errors are counted exactly, so those of the previous case must be gone.
        Log::Clear();
        Play(c.level, c.wolf);
        EXPECT_EQ(Log::ErrorLines().size(), c.errors) << c.level << "/" << c.wolf;
        EXPECT_TRUE(Shown("Level" + std::to_string(c.playedLevel))) << c.level;
        EXPECT_TRUE(Shown("Wolf" + std::to_string(c.playedWolf))) << c.wolf;
        // The value played is stored, so the panels, the camera and the animals agree with it.
        EXPECT_EQ(prefs().GetInt(PrefKeys::levelNo), c.playedLevel);
        EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), c.playedWolf);
    }
}

}  // namespace
}  // namespace fw::testing
