// The game played whole by its bot, headless, on the game's own scenes and the simulated ad network.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/JsonlAnalytics.h"
#include "backends/SimulatedAdNetwork.h"
#include "campaign/LevelTable.h"
#include "campaign/Wolves.h"
#include "engine/Camera.h"
#include "engine/LocalClock.h"
#include "engine/OrbitCameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/InstancedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/SolidVolumes.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/WolfHealth.h"
#include "hunt/WolfMovement.h"
#include "level/Gamemanager.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"
#include "support/WriteLogPrefStore.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

using app::Autoplay;
using app::LevelResult;

// The fixed frame step PlayOut hands to RunUntil, so a run is measured in game time and does not
// depend on the speed of the machine.
constexpr float kDt = 1.0f / 60;

// Each test calls Start, then PlayOut, then reads the bot's results, the prefs and the recorded
// events. A test that plays twice calls NewRun in between, because the engine, the run values and
// the recorder would otherwise carry over from the first run.
class AutoplayTest : public EngineTest {
protected:
    // A fresh game as `fangwood --autoplay` starts it: no progress, a fixed calendar, ads seeded.
    Autoplay& Start(int levels, std::uint32_t seed = 1) {
        // The engine's random generator and the ad network both take the same seed, so one number
        // fixes a whole run.
        eng().random.Seed(seed);
        eng().services.clock = std::make_shared<ManualLocalClock>(LocalDateTime{2025, 3, 1, 9, 0, 0});
        // The recorder has to be in place before the first scene loads, or events logged on the
        // way in would be missing from Logged and WolvesPicked.
        eng().services.analytics = analytics;
        SimulatedAdSettings ads;
        ads.seed = seed;
        InstallSimulatedAds(eng(), ads);
        // The scenes are registered before the first is loaded by name, and the bot is installed
        // last, on a game that already stands at its first scene.
        scenes::RegisterAll(eng());
        eng().LoadSceneNow(scenes::FirstScene());
        return Autoplay::Install(eng(), levels);
    }
    // Plays until the bot is done; `during` runs before every frame.
    bool PlayOut(
        Autoplay& bot, const std::function<void()>& during = [] {}) {
        // True means the bot finished within the limit of 1200. A bot that gave up counts as
        // finished too, so callers check stuck() separately.
        return eng().RunUntil(
            [&] {
                during();
                return bot.finished();
            },
            1200, kDt);
    }
    // Starts over in a new engine, as a second run of the program.
    void NewRun() {
        // The old engine goes first because a new one becomes the current engine. The run values
        // are reset while no engine exists, so the next one starts from clean values.
        engine_.reset();
        ResetRunValues();
        engine_ = std::make_unique<Engine>();
        // A new recorder keeps the first run's events out of the second. It reaches the new engine
        // only through the next Start.
        analytics = std::make_shared<RecordingAnalytics>();
    }
    bool Logged(const std::string& name) const {
        for (auto& e : analytics->events)
            if (e.name == name) return true;
        return false;
    }
    // The wolf each level started with, from the start events, in order.
    std::vector<std::string> WolvesPicked() const {
        std::vector<std::string> picked;
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        // The full name is kept, as the wolf's number follows the prefix.
        for (auto& e : analytics->events)
            if (e.name.rfind("Player_Selected_", 0) == 0) picked.push_back(e.name);
        return picked;
    }
    PrefStore& prefs() { return eng().prefs(); }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(AutoplayTest, FourLevelsFromTheMenuWithARevivePayTheWolfAndLeadBackToTheWolfChoice) {
    Autoplay& bot = Start(4);
    // In the fourth level (two animals) the wolf dies once the first lies dead, before it is eaten: the
    // bot revives with coins and still finds the carcass after the reload.
    constexpr int kDeathLevel = 3;
    bool killed = false;
    ASSERT_TRUE(PlayOut(bot, [&] {
        Gamemanager* gm = Gamemanager::instance.Get();
        if (killed || !gm || eng().activeSceneName() != scenes::kGameplayScene ||
            prefs().GetInt(PrefKeys::levelNo) != kDeathLevel || MyGlobalValues::enemyKilled.get() != 0)
            return;
        bool carcass = false;
        for (auto& animal : gm->gameLvls[kDeathLevel].animal)
            if (auto* ai = animal->GetComponent<AiBehaviour>(); ai && ai->currentHealth <= 0) carcass = true;
        if (!carcass) return;
        for (auto& wolf : gm->playerwolf)
            if (wolf->activeInHierarchy()) wolf->GetComponent<WolfHealth>()->TakeDamage(1000);
        killed = true;
    }));
    ASSERT_TRUE(killed);
    ASSERT_FALSE(bot.stuck());

    const std::vector<LevelResult>& won = bot.results();
    ASSERT_EQ(won.size(), 4u);
    int coins = 100;  // the first day's calendar reward, claimed on the menu
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelResult& r = won[static_cast<std::size_t>(n)];
        EXPECT_EQ(r.level, n);
        EXPECT_EQ(r.kills, campaign::AnimalsInLevel(n));
        EXPECT_EQ(r.revives, n == kDeathLevel ? 1 : 0);
        coins += 100 * campaign::AnimalsInLevel(n) - (n == kDeathLevel ? 100 : 0);
        EXPECT_EQ(r.coins, coins);
        EXPECT_GT(r.seconds, 3) << "the complete panel comes 3 s after the last eat";
        EXPECT_TRUE(Logged("levelNo_00" + std::to_string(n) + "__Win"));
    }
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), coins);
    EXPECT_EQ(prefs().GetInt(PrefKeys::levelNo), 3);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Chapter1lvlunlock), 4);
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(1)), 1) << "level 2 won gives the second wolf";
    const std::vector<std::string> picked = WolvesPicked();
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back(), "Player_Selected_ 02") << "and the fourth level is played with it";
    EXPECT_EQ(eng().activeSceneName(), scenes::kAnimalSelectionScene)
        << "level 3 won leads to the wolf choice";
}

// Winning the thirtieth level leads, through its next button, to the campaign's ending; on screen the
// bot lets it be seen before the run ends.
TEST_F(AutoplayTest, WinningTheLastLevelShowsTheEndingBeforeTheRunEnds) {
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 29);
    prefs().SetInt(PrefKeys::Money, 5000);
    for (int w = 0; w < campaign::kShowroomWolves; ++w) prefs().SetInt(PrefKeys::BuyCar(w), 1);
    Autoplay& bot = Start(1);
    double endingFrom = -1;
    ASSERT_TRUE(PlayOut(bot, [&] {
        Object* ending = eng().Find("CampaignEnding");
        if (endingFrom < 0 && ending && ending->activeInHierarchy()) endingFrom = eng().time.unscaledTime;
    }));
    ASSERT_FALSE(bot.stuck());
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_EQ(bot.results()[0].level, 29);
    EXPECT_EQ(eng().activeSceneName(), scenes::kThemeLevelScene);
    ASSERT_GE(endingFrom, 0) << "the ending never showed";
    EXPECT_TRUE(eng().Find("CampaignEnding")->activeInHierarchy());
    EXPECT_GE(eng().time.unscaledTime - endingFrom, Autoplay::kEndingSeconds - kDt);
}

// FNV-1a: each byte is XORed in, then the hash is multiplied, wrapping modulo 2^64. std::hash may
// differ between standard libraries, so it could not back a stored value. Reading the bytes as
// unsigned char keeps those above 127 from being sign-extended where char is signed.
std::string Fnv1a64(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the terminating null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Thirty levels played from one seed leave the same keys and the same events on every build and every
// standard library. The run changes whenever the game's behaviour does; the golden value then has to be
// renewed on purpose (the failure says how). It lives in tests/app/autoplay.golden alone.
TEST_F(AutoplayTest, ASeededCampaignLeavesTheGoldenKeysAndEvents) {
    auto store = std::make_unique<WriteLogPrefStore>();
    // The reference is taken before the store moves into the engine, which owns it from then on.
    // It stays valid as long as the engine keeps that store.
    WriteLogPrefStore& keys = *store;
    // The store is set before Start so that writes made while the first scene loads are recorded
    // too.
    eng().SetPrefs(std::move(store));
    eng().device.drawn = false;  // as a headless run: what it skips must not change the play
    Autoplay& bot = Start(30, 3);
    ASSERT_TRUE(PlayOut(bot));
    ASSERT_FALSE(bot.stuck());
    ASSERT_EQ(bot.results().size(), 30u);

    // Keys, events with their parameters in order, and the frame count go into one text, so a
    // change in any of them changes the hash.
    std::ostringstream run;
    for (auto& [k, v] : keys.lastWritten) run << k << '=' << v << '\n';
    for (auto& e : analytics->events) {
        run << e.name;
        for (auto& p : e.parameters) run << ' ' << p.name << '=' << p.value;
        run << '\n';
    }
    run << "frames " << eng().time.frameCount << '\n';
    const std::string hash = Fnv1a64(run.str());

    const std::string golden = FANGWOOD_TESTS_DIR "/app/autoplay.golden";
    // A renewing run ends as skipped, not passed, since it compared nothing.
    if (std::getenv("FANGWOOD_UPDATE_GOLDEN")) {
        std::ofstream(golden) << hash << '\n';
        GTEST_SKIP() << "wrote " << hash << " to " << golden;
    }
    // If the golden file cannot be read, this stays empty and the comparison fails.
    std::string expected;
    std::ifstream(golden) >> expected;
    EXPECT_EQ(hash, expected)
        << "the seeded 30-level autoplay no longer leaves the same keys and events. If the game was meant "
           "to change, renew the golden value:\n  FANGWOOD_UPDATE_GOLDEN=1 build/debug/tests/fangwood_tests "
           "--gtest_filter='*GoldenKeysAndEvents'";
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len = Dot(ab, ab);
    return len > 1e-8f ? a + ab * std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f) : a;
}

// Every frame of the thirty levels played as a person plays, seen through the game's camera: its lens
// (the near rectangle, at 16:9 and 5:3) never lies in a prop's or a body's solid bounds or under the
// ground, and nothing solid within 2 m of it covers a quarter of the screen unless it is fading out.
TEST_F(AutoplayTest, TheCameraNeverShowsTheInsideOfAPropABodyOrTheGround) {
    Autoplay& bot = Start(30, 5);
    bot.human.on = true;
    long frames = 0, lensInside = 0, screenCovered = 0;
    std::string first, firstCover;
    auto note = [&](const std::string& what) {
        std::string& into = what.find("quarter") != std::string::npos ? firstCover : first;
        if (into.empty()) into = what + " on level " + std::to_string(prefs().GetInt(PrefKeys::levelNo) + 1);
    };
    ASSERT_TRUE(PlayOut(bot, [&] {
        if (eng().activeSceneName() != scenes::kGameplayScene) return;
        OrbitCameraRig* rig = eng().FindObjectOfType<OrbitCameraRig>();
        const Camera* lens = rig ? rig->GetComponent<Camera>() : nullptr;
        const Object* target = rig ? rig->follow.Get() : nullptr;
        if (!lens || !target || !target->activeInHierarchy()) return;
        ++frames;
        const Object& eye = rig->object();
        auto ours = [&](const Object& o) {
            for (const Object* at = &o; at; at = at->parent())
                if (at == target) return true;
            return false;
        };
        const float tanV = std::tan(lens->fieldOfViewDeg * 0.5f * kDeg2Rad);
        bool inside = false;
        for (float aspect : {16.0f / 9, 5.0f / 3})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    const Vec3 c = eye.position() + eye.forward() * lens->nearClip +
                                   eye.right() * (sx * lens->nearClip * tanV * aspect) +
                                   eye.up() * (sy * lens->nearClip * tanV);
                    WorldShape point;
                    point.p0 = point.p1 = c;
                    for (Collider* hit : Physics::OverlapAll(point))
                        if (!hit->isTrigger && !ours(hit->object())) {
                            inside = true;
                            note("the lens inside " + hit->object().name);
                        }
                    for (const SolidVolumes* set : eng().registries.Of<SolidVolumes>())
                        if (set->Touches(c, 0)) {
                            inside = true;
                            note("the lens inside a prop");
                        }
                    if (c.y < TerrainSurface::GroundHeight(c.x, c.z, -INFINITY)) {
                        inside = true;
                        note("the lens under the ground");
                    }
                }
        if (inside) {
            ++lensInside;
            note("the lens inside");
        }
        // What a solid thing at `distance`, `radius` wide, covers of a 16:9 screen.
        auto share = [&](float radius, float distance) {
            const float t = std::tan(std::asin(std::min(0.999f, radius / std::max(distance, 1e-3f))));
            return std::min(1.0f, 3.14159f * t * t / (4 * tanV * tanV * 16 / 9));
        };
        bool covered = false;
        for (const SolidVolumes* set : eng().registries.Of<SolidVolumes>())
            set->Near(eye.position() - Vec3{2.5f, 2.5f, 2.5f}, eye.position() + Vec3{2.5f, 2.5f, 2.5f},
                      [&](const SolidVolume& v) {
                          const Vec3 core = ClosestOnSegment(v.a, v.b, eye.position());
                          const float d = Distance(core, eye.position());
                          if (d - v.radius > 2 || Dot(core - eye.position(), eye.forward()) <= 0) return;
                          const InstancedMesh* m = set->meshes[static_cast<std::size_t>(v.mesh)].Get();
                          const bool fading = m && m->FadeOf(v.instance) < 1;
                          if (!fading && share(v.radius, d) > 0.25f) covered = true;
                      });
        WorldShape near;
        near.p0 = near.p1 = eye.position();
        near.radius = 2;
        for (Collider* hit : Physics::OverlapAll(near)) {
            if (hit->isTrigger || ours(hit->object())) continue;
            const WorldShape body = hit->worldShape();
            const Vec3 core = ClosestOnSegment(body.p0, body.p1, eye.position());
            const auto* skin = hit->object().GetComponentInChildren<SkinnedMeshRenderer>();
            const bool fading = !skin || skin->tint.a < 1;
            if (Dot(core - eye.position(), eye.forward()) > 0 && !fading &&
                share(body.radius, Distance(core, eye.position())) > 0.25f)
                covered = true;
        }
        if (covered) {
            ++screenCovered;
            note("a near occluder over a quarter of the screen");
        }
    }));
    ASSERT_FALSE(bot.stuck());
    EXPECT_GT(frames, 10000);
    EXPECT_EQ(lensInside, 0) << first;
    EXPECT_EQ(screenCovered, 0) << firstCover;
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameRun) {
    auto play = [&] {
        Autoplay& bot = Start(2, 7);
        EXPECT_TRUE(PlayOut(bot));
        std::vector<double> seconds;
        for (const LevelResult& r : bot.results()) seconds.push_back(r.seconds);
        return std::make_pair(seconds, eng().time.frameCount);
    };
    const auto first = play();
    NewRun();
    const auto second = play();
    // Two runs without results would also compare equal, so the number of levels is checked first.
    EXPECT_EQ(first.first.size(), 2u);
    // The times are compared exactly, without a tolerance: the same seed must give the same
    // doubles.
    EXPECT_EQ(first, second);
}

TEST_F(AutoplayTest, PlayingLikeAPersonItStillWinsButReactsLaterAndStraysOnTheWay) {
    // The time spent hunting (the eats and the panels take the same time however it plays), over twelve
    // levels: the first deer are run down in moments either way; the boars' bites show the difference.
    auto play = [&](bool human) {
        Autoplay& bot = Start(12);
        bot.human.on = human;
        EXPECT_TRUE(PlayOut(bot));
        EXPECT_FALSE(bot.stuck());
        EXPECT_EQ(bot.results().size(), 12u);
        double seconds = 0;
        for (const LevelResult& r : bot.results()) seconds += r.huntSeconds;
        return seconds;
    };
    const double perfect = play(false);
    NewRun();
    const double human = play(true);
    EXPECT_GT(human, perfect * 1.1) << "a reaction time and a straying aim cost it time";
}

// Steering with the move action in the view on screen, biting and eating with the actions, as a player
// at the keyboard does.
TEST_F(AutoplayTest, PlayingLikeAPersonItWinsEachOfTheFirstFiveLevelsWithinNinetySeconds) {
    Autoplay& bot = Start(5);
    bot.human.on = true;
    ASSERT_TRUE(PlayOut(bot));
    ASSERT_EQ(bot.results().size(), 5u);
    for (const LevelResult& r : bot.results()) {
        SCOPED_TRACE("level " + std::to_string(r.level + 1));
        EXPECT_LT(r.gameSeconds, 90);
        EXPECT_GE(r.bitesLanded, r.kills) << "every kill took a bite at least";
    }
}

TEST(AutoplaySummaryTest, EachThemeReportsItsWinsDeathsAndWinRate) {
    std::vector<LevelResult> won;
    // Levels 0 to 9 make theme 1, and 10 and 11 theme 2. The rate is wins over wins plus deaths:
    // 10 / 12 gives 83% and 2 / 3 gives 67%.
    for (int n = 0; n < 12; ++n) won.push_back({n, 10, 1, 0, n == 4 ? 2 : 0, n == 11 ? 1 : 0, 0});
    EXPECT_EQ(app::ThemeSummary(won),
              "theme 1: 10 won, 2 deaths (2 revives, 0 restarts), win rate 83%\n"
              "theme 2: 2 won, 1 deaths (0 revives, 1 restarts), win rate 67%\n");
    EXPECT_EQ(app::ThemeSummary({}), "");
}

TEST_F(AutoplayTest, AScreenItCannotLeaveEndsTheRunAsStuck) {
    eng().RegisterScene(scenes::kMainScene, [](Engine&) {});  // a menu without its play button
    eng().LoadSceneNow(scenes::kMainScene);
    Autoplay& bot = Autoplay::Install(eng(), 1);
    ASSERT_TRUE(PlayOut(bot));
    EXPECT_TRUE(bot.stuck());
    EXPECT_TRUE(eng().quitRequested());
}

TEST(AutoplayWaypoint, TheFirstCornerAwayFromTheWolfElseTheTarget) {
    const Vec3 at{7.6f, 0.2f, 6}, target{-12, 0.2f, 7};
    struct Case {
        const char* name;
        std::vector<Vec3> corners;
        Vec3 expected;
    };
    // In the third case the second corner lies about 0.014 from the wolf, too near to steer by, so
    // the next one is expected. With no usable corner left, the target itself is the answer.
    const Case cases[] = {
        {"plain path", {at, {4.4f, 0.2f, 6}, target}, {4.4f, 0.2f, 6}},
        {"start repeated", {at, at, {4.4f, 0.2f, 6}, target}, {4.4f, 0.2f, 6}},
        {"start repeated within a hair", {at, {7.61f, 0.2f, 6.01f}, {4.4f, 0.2f, 6}}, {4.4f, 0.2f, 6}},
        {"no path", {}, target},
        {"only the start", {at}, target},
        {"every corner at the wolf", {at, at}, target},
    };
    for (const Case& c : cases) {
        const Vec3 got = Autoplay::NextWaypoint(c.corners, at, target);
        EXPECT_LT(Distance(got, c.expected), 1e-4f) << c.name;
    }
}

TEST_F(AutoplayTest, AWolfThatCannotMoveEndsTheLevelAsStalledLongBeforeTheClockRunsOut) {
    Autoplay& bot = Start(1);
    bool frozen = false;
    ASSERT_TRUE(PlayOut(bot, [&] {
        Gamemanager* gm = Gamemanager::instance.Get();
        if (frozen || !gm || eng().activeSceneName() != scenes::kGameplayScene) return;
        // One change is enough, as the flag below ends the hook's work. The wolf stays alive and
        // the level keeps running, so only the missing progress can end it.
        for (auto& wolf : gm->playerwolf)
            if (wolf->activeInHierarchy()) wolf->GetComponent<WolfMovement>()->speed = 0;
        frozen = true;
    }));
    EXPECT_TRUE(bot.stuck());
    EXPECT_TRUE(bot.results().empty());
    // The 60 s on top of the stall time leave room for the way from the menu into the level.
    EXPECT_LT(eng().time.unscaledTime, Autoplay::kStallSeconds + 60);
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("stalled"), std::string::npos) << Log::ErrorLines()[0];
}

}  // namespace
}  // namespace fw::testing
