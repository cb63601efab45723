#include "wildlife/Feast.h"

#include "level/Gamemanager.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

class FeastTest : public testing::HuntTest {};

// The wolf pressed eat standing in the zone, 2.5 m from the carcass and looking away.
TEST_F(FeastTest, EatingWalksTheWolfUpHeadToTheCarcassWhichShrinksAndGoes) {
    AiBehaviour& deer = Animal({}, {0, 0, 0});
    Frames(1);
    deer.GetDamage(1000);
    Frames(1);
    ASSERT_TRUE(deer.dead);
    wolf->SetPosition({2.5f, 0, 0});
    wolf->SetRotation(Quat::AngleAxis(90, {0, 1, 0}));  // facing away, +x
    Frames(2);
    Gamemanager::MarkEaten(deer.animalIndex);
    deer.eatZone->SetActive(false);  // as the eat closes the zone
    Seconds(0.5f);
    const Vec3 to = deer.object().position() - wolf->position();
    const Vec3 flat{to.x, 0, to.z};
    EXPECT_NEAR(flat.Length(), deer.GetComponent<Feast>()->headReach, 0.05f);
    EXPECT_GT(Dot(wolf->forward(), flat.Normalized()), 0.99f) << "its head to the carcass";
    Seconds(1.3f);
    EXPECT_LT(deer.object().localScale->y, 0.75f) << "shrinking as it is eaten";
    EXPECT_TRUE(deer.object().activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(deer.object().activeSelf()) << "gone once eaten";
}

TEST_F(FeastTest, AZoneLeftUneatenOrAnAnimalAliveIsNotEaten) {
    AiBehaviour& deer = Animal({}, {0, 0, 0});
    Frames(1);
    deer.GetDamage(1000);
    Frames(1);
    deer.eatZone->SetActive(false);  // closed without an eat (a reload, a test)
    Seconds(4);
    EXPECT_TRUE(deer.object().activeSelf());
    EXPECT_FLOAT_EQ(deer.object().localScale->x, 1);
}

}  // namespace
}  // namespace fw
