// Carcass eat zones and the eaten-carcass record that crosses a revive.
#include "level/EatZone.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "level/LevelTest.h"
#include "progress/MyGlobalValues.h"

namespace fw::testing {
namespace {

class EatZoneTest : public LevelTest {
protected:
    // A carcass of level 4 at `offset` from the wolf's start.
    EatZone& Carcass(int animalIndex, Vec3 offset) {
        // Needs Play(4) first, since the zone is hung under that level's object and placed from
        // its start.
        Object& zone = eng().CreateObject("Carcass" + std::to_string(animalIndex), &Obj("Level4"));
        zone.SetPosition(StartOfLevel(4) + offset);
        auto& trigger = zone.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 1.5f;
        EatZone& z = zone.AddComponent<EatZone>();
        z.animalIndex = animalIndex;
        return z;
    }
    // Moves the wolf by setting its position, then runs three frames so that entering or leaving a
    // trigger has taken effect before the test looks.
    void WolfTo(Vec3 offset) {
        Obj("Wolf0").SetPosition(StartOfLevel(4) + offset);
        Frames(3);
    }
};

// After the meal the zone's object is inactive and the button hidden, so the second tap finds
// nothing to press and the count stays at 1.
TEST_F(EatZoneTest, TheWolfInTheZoneIsOfferedEatingWhichCountsOneKillAndClosesTheZone) {
    Play(4);
    EatZone& zone = Carcass(7, {10, 0, 0});
    Frames(3);
    EXPECT_FALSE(Shown("EatBtn"));
    WolfTo({10, 0, 1});
    EXPECT_TRUE(Shown("EatBtn"));
    WolfTo({0, 0, 0});
    EXPECT_FALSE(Shown("EatBtn"));

    WolfTo({10, 0, 1});
    ASSERT_TRUE(Tap("EatBtn"));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 1);
    EXPECT_TRUE(Gamemanager::WasEaten(7));
    EXPECT_FALSE(zone.object().activeSelf());
    EXPECT_FALSE(Shown("EatBtn"));
    Frames(3);
    EXPECT_FALSE(Tap("EatBtn"));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 1);
}

TEST_F(EatZoneTest, WhereCarcassesOverlapOnlyTheOneEnteredLastIsEaten) {
    Play(4);
    Carcass(1, {10, 0, 0});
    WolfTo({10, 0, 1});
    // Created around a wolf that already stands at z = 1, one unit from either centre and inside
    // both 1.5 radii. It is therefore the later of the two to be entered, though the wolf has not
    // moved.
    Carcass(2, {10, 0, 2});
    Frames(3);
    ASSERT_TRUE(Tap("EatBtn"));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 1);
    EXPECT_FALSE(Gamemanager::WasEaten(1));
    EXPECT_TRUE(Gamemanager::WasEaten(2));

    // The wolf still stands in the first zone, so it is offered next.
    Frames(1);
    EXPECT_TRUE(Shown("EatBtn"));
    ASSERT_TRUE(Tap("EatBtn"));
    EXPECT_TRUE(Gamemanager::WasEaten(1));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 2);
    EXPECT_FALSE(Shown("EatBtn"));
}

TEST_F(EatZoneTest, LeavingOneOfTwoOverlappingZonesOffersTheOtherAndLeavingBothOffersNone) {
    Play(4);
    Carcass(1, {10, 0, 0});
    Carcass(2, {10, 0, 2.5f});
    // The centres are at z = 0 and 2.5 with radius 1.5. At 0.5 the wolf is 2 from the second; at
    // 1.2 it is 1.2 and 1.3 away, inside both.
    WolfTo({10, 0, 0.5f});  // in zone 1 only
    WolfTo({10, 0, 1.2f});  // in both; zone 2 entered last
    WolfTo({10, 0, 0});     // out of zone 2, still in zone 1
    EXPECT_TRUE(Shown("EatBtn"));
    ASSERT_TRUE(Tap("EatBtn"));
    EXPECT_TRUE(Gamemanager::WasEaten(1));
    EXPECT_FALSE(Gamemanager::WasEaten(2));
    // Zone 1 has been eaten, so only zone 2 can offer here, and the step to -5 leaves it.
    WolfTo({10, 0, 1.2f});
    WolfTo({10, 0, -5});
    EXPECT_FALSE(Shown("EatBtn"));
}

// The revive path reloads the level and keeps the record, while a restart reloads it and forgets.
// Carcass 0 is checked too, so that a record answering yes for every index would fail.
TEST_F(EatZoneTest, TheEatenRecordCrossesARevivedLoadAndClearsWithAFreshOne) {
    Play(4);
    Gamemanager::MarkEaten(3);
    gm().rewardReviveResumeFun();
    Frames(1);
    EXPECT_TRUE(Gamemanager::WasEaten(3));
    EXPECT_FALSE(Gamemanager::WasEaten(0));
    gm().Restartbtn();
    Frames(1);
    EXPECT_FALSE(Gamemanager::WasEaten(3));
}

}  // namespace
}  // namespace fw::testing
