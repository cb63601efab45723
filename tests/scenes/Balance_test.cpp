// The campaign's curve: the levels get harder as they go, and what they pay buys the wolves.
#include "campaign/Balance.h"

#include <gtest/gtest.h>

#include <string>

#include "campaign/Wolves.h"
#include "hunt/AttackTrigger.h"
#include "level/Completepanelscript.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "scenes/GameplayRig.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

// Only neighbouring levels are compared, and equality is allowed, so a stretch of equal levels
// passes while any step back fails. The bite cooldown runs the other way: a shorter wait between
// bites is the harder one.
TEST(BalanceTest, EveryLevelHuntsBackAtLeastAsHardAsTheOneBefore) {
    for (int n = 1; n < campaign::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto a = campaign::DifficultyOf(n - 1), b = campaign::DifficultyOf(n);
        EXPECT_GE(b.speedScale, a.speedScale);
        EXPECT_GE(b.damageScale, a.damageScale);
        EXPECT_GE(b.noticeRange, a.noticeRange);
        EXPECT_LE(b.biteCooldown, a.biteCooldown);
        EXPECT_GE(b.toughness, a.toughness);
        EXPECT_LT(campaign::kTameFlightRange, a.noticeRange) << "a deer minds the wolf before it runs";
    }
    // The loop above would also pass on a completely flat curve, so the two ends are compared
    // strictly. A level number below the table must read as the first level and one past it as the
    // last: -3 gives the first notice range.
    const auto first = campaign::DifficultyOf(0), last = campaign::DifficultyOf(campaign::kLevelCount - 1);
    EXPECT_GT(last.speedScale, first.speedScale);
    EXPECT_GT(last.damageScale, first.damageScale);
    EXPECT_GT(last.noticeRange, first.noticeRange);
    EXPECT_EQ(campaign::DifficultyOf(-3).noticeRange, first.noticeRange);
    EXPECT_EQ(campaign::DifficultyOf(99).noticeRange, last.noticeRange);
}

TEST(BalanceTest, LevelPayBuysEveryWolfInTurnByTheLastLevelAndEveryBoughtWolfOutrunsTheChasers) {
    // Wolf 1 comes free after level 2; the others are bought in turn with what the levels pay.
    long long paid = 0, spent = 0;
    // `next` is the index of the wolf being saved for. It starts at 2 because the first two cost
    // no pay. A `lastBoughtAt` still at -1 would mean nothing was ever bought.
    int next = 2, lastBoughtAt = -1;
    for (int n = 0; n < campaign::kLevelCount; ++n) {
        paid += static_cast<long long>(campaign::AnimalsInLevel(n)) * Completepanelscript::kRewardPerAnimal;
        // Unspent pay carries over, and one level may buy several wolves, hence a loop and not a
        // single check. Having exactly the price is enough: with 500 paid and 300 spent, a wolf at
        // 200 is bought. The bound on `next` is tested first so that the price lookup stays within
        // the showroom.
        while (next < campaign::kShowroomWolves && paid - spent >= campaign::kWolves[next].price) {
            spent += campaign::kWolves[next++].price;
            lastBoughtAt = n;
        }
    }
    EXPECT_EQ(next, campaign::kShowroomWolves) << "the sixth wolf is within reach of play";
    // Levels count from 0, so this asks that the last purchase fall after two themes' worth of
    // levels. Prices so low that everything is bought earlier fail here.
    EXPECT_GE(lastBoughtAt, 2 * campaign::kLevelsPerTheme) << "and still something to play for late on";

    // Every wolf outruns the fastest chaser behind it, the chaser's bonus for that wolf included.
    for (int w = 0; w < campaign::kShowroomWolves; ++w)
        EXPECT_GT(scenes::HuntingWolfFor(w).speed,
                  3 * campaign::kLastLevel.speedScale + campaign::kWolves[w].chaseBonus)
            << w;
}

using BalanceSceneTest = EngineTest;

TEST_F(BalanceSceneTest, TheGameplaySceneDressesItsAnimalsAsHardAsTheirLevel) {
    scenes::RegisterAll(eng());
    struct Seen {
        float notice = 0, damage = 0, run = 0;
    };
    // The level key is written before the load because the load builds the level it names. The
    // figures are copied out, since the next call loads the scene again.
    auto firstWild = [&](int level) {
        eng().prefs().SetInt(PrefKeys::levelNo, level);
        eng().prefs().SetString(PrefKeys::Revive, "No");
        eng().LoadSceneNow(scenes::kGameplayScene);
        Frames(1);
        for (const ObjectHandle& animal :
             Gamemanager::instance->gameLvls[static_cast<std::size_t>(level)].animal)
            if (auto* ai = animal->GetComponent<AiBehaviour>(); ai && ai->wild)
                return Seen{ai->detectionRadius, animal->GetComponent<AttackTrigger>()->damage,
                            ai->chaseAgentSpeed};
        // With no wild animal in the level all figures stay zero, which the checks on the notice
        // range below turn into a failure.
        return Seen{};
    };
    const Seen early = firstWild(2), late = firstWild(29);
    ASSERT_GT(early.notice, 0) << "a wild animal in level 2";
    EXPECT_FLOAT_EQ(early.notice, campaign::DifficultyOf(2).noticeRange);
    EXPECT_FLOAT_EQ(late.notice, campaign::DifficultyOf(29).noticeRange);
    EXPECT_GT(late.damage, early.damage);
    EXPECT_GT(late.run, early.run);
}

}  // namespace
}  // namespace fw::testing
