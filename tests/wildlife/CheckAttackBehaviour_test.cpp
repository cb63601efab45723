/*
 * Drives real bites from the wolf into whatever stands in front of it and reads the result from
 * the animal's health or from the log. BiteAt places the wolf, bites and runs the frames, so the
 * checks can follow directly.
 */
#include "wildlife/CheckAttackBehaviour.h"

#include "engine/physics/CapsuleCollider.h"
#include "hunt/WolfBite.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

class CheckAttackBehaviourTest : public testing::HuntTest {
protected:
    // The wolf stands 1.5 m west of `at`, facing east, and bites once.
    void BiteAt(Vec3 at) {
        wolf->SetPosition(at - Vec3{1.5f, 0, 0});
        wolf->SetRotation(Quat::LookRotation({1, 0, 0}));
        wolf->GetComponent<WolfBite>()->Bite();
        // Four frames of 0.1 s make 0.4 s, so one bite is over before the next call moves the
        // wolf.
        Frames(4, 0.1f);  // past the 0.3 s window
    }
};

TEST_F(CheckAttackBehaviourTest, EachBiteTakesTheBittenAnimalsOwnDamage) {
    HuntedAnimalDef tame;
    tame.animalIndex = 1;
    AiBehaviour& deer = Animal(tame, {10, 0, 10});
    deer.detectionRadius = 0;  // stands still for the wolf
    // Differs from the default 50, so the health goes 100, 70, 40 and shows that this animal's own
    // value is used.
    deer.getHealthDamage = 30;
    Frames(1);
    BiteAt(deer.object().position());
    EXPECT_EQ(deer.currentHealth, 70);
    BiteAt(deer.object().position());
    EXPECT_EQ(deer.currentHealth, 40);

    HuntedAnimalDef other;
    other.animalIndex = 2;
    AiBehaviour& hare = Animal(other, {-10, 0, -10});
    hare.detectionRadius = 0;
    Frames(1);
    BiteAt(hare.object().position());
    BiteAt(hare.object().position());
    EXPECT_TRUE(hare.dead) << "with the default 50 two bites kill";
    // The deer's health is read again to show that the hare's bites did not reach it.
    EXPECT_EQ(deer.currentHealth, 40);
}

TEST_F(CheckAttackBehaviourTest, OtherTagsAndEnemiesWithoutAnAnimalAreLeftAlone) {
    Object& rock = eng().CreateObject("rock");
    rock.tag = "Untagged";
    rock.AddComponent<CapsuleCollider>();
    rock.SetPosition({5, 0, 5});
    Object& decoy = eng().CreateObject("decoy");
    // Has the tag but no AiBehaviour, so the bite must end in a debug line, not an error.
    decoy.tag = "Enemy";
    decoy.AddComponent<CapsuleCollider>();
    decoy.SetPosition({-5, 0, 5});
    Frames(1);
    BiteAt(rock.position());
    BiteAt(decoy.position());
    EXPECT_TRUE(Log::HasDebugLine("decoy is tagged Enemy but is no hunted animal"));
    EXPECT_TRUE(Log::ErrorLines().empty());
}

}  // namespace
}  // namespace fw
