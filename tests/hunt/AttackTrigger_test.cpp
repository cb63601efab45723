#include "hunt/AttackTrigger.h"

#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "hunt/InputReader.h"
#include "hunt/WolfHealth.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// A wolf with 30 health standing in a deer's 10-damage hit volume.
class AttackTriggerTest : public testing::EngineTest {
protected:
    AttackTriggerTest() {
        eng().Instantiate(
            [&](Object& w) {
                w.tag = "Animal";
                w.AddComponent<CapsuleCollider>();
                reader = &w.AddComponent<InputReader>();
                health = &w.AddComponent<WolfHealth>();
                health->maxHealth = 30;
                health->onDeath.AddListener([this] { ++deaths; });
            },
            nullptr, "wolf");
        eng().Instantiate(
            [&](Object& deer) {
                deer.tag = "Enemy";
                deer.localPosition = {1, 0, 0};
                deer.AddComponent<CapsuleCollider>();
                Object& mouth = eng().CreateObject("mouth", &deer);
                auto& volume = mouth.AddComponent<SphereCollider>();
                volume.isTrigger = true;
                volume.radius = 1;
                trigger = &deer.AddComponent<AttackTrigger>();
                trigger->SetEnabled(false);
            },
            nullptr, "deer");
    }
    void Step() { Frames(1, 0.02f); }

    InputReader* reader;
    WolfHealth* health;
    AttackTrigger* trigger;
    int deaths = 0;
};

TEST_F(AttackTriggerTest, EachArmingWhileTheWolfIsInsideBitesOnce) {
    Step();
    EXPECT_EQ(health->health(), 30) << "starts disarmed";
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(health->health(), 20);
    Step();
    Step();
    EXPECT_EQ(health->health(), 20) << "staying inside is not another bite";

    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(health->health(), 10);
}

TEST_F(AttackTriggerTest, WolfDiesOnceAtZeroAndLosesItsControls) {
    for (int i = 0; i < 5; ++i) {
        trigger->SetEnabled(true);
        Step();
        trigger->SetEnabled(false);
    }
    EXPECT_EQ(health->health(), 0);
    EXPECT_TRUE(health->dead());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(reader->enabled());
}

TEST_F(AttackTriggerTest, OnlyTheTargetTagIsBitten) {
    trigger->targetTag = "Player";
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(health->health(), 30);
}

}  // namespace
}  // namespace fw
