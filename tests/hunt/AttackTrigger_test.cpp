/*
 * Puts a wolf inside a deer's bite volume and checks when a bite lands, misses or is called off,
 * and what the damage does to the wolf. A bite is started by switching the trigger off for one
 * frame and on again; the lunge begins at once, and the volume is tested only when the wind-up
 * ends. Time advances in 0.02 s frames, so the frame counts in the tests are measured against the
 * 0.45 s wind-up.
 */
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
                // The volume reaches from x = 0 to x = 2 around the deer at x = 1, so the wolf's
                // capsule at the origin overlaps it without either one moving.
                volume.radius = 1;
                trigger = &deer.AddComponent<AttackTrigger>();
                trigger->SetEnabled(false);
            },
            nullptr, "deer");
    }
    void Step() { Frames(1, 0.02f); }
    // How an animal starts a bite: the trigger off for the frame, on again the next.
    void BiteStart() {
        // The gap has to be short: switching on after a long time off starts no lunge, as the
        // first test shows.
        trigger->SetEnabled(false);
        Step();
        trigger->SetEnabled(true);
    }

    InputReader* reader;
    WolfHealth* health;
    AttackTrigger* trigger;
    int deaths = 0;
};

TEST_F(AttackTriggerTest, BeingOnHurtsNothingAndEachBiteStartLungesOnceAfterItsWindUp) {
    int lunges = 0, landed = 0, missed = 0;
    trigger->onLunge.AddListener([&] { ++lunges; });
    trigger->onLanded.AddListener([&] { ++landed; });
    trigger->onMissed.AddListener([&] { ++missed; });
    trigger->SetEnabled(true);
    Frames(50, 0.02f);
    EXPECT_EQ(health->health(), 30) << "switched on from off for long: no bite";
    EXPECT_EQ(lunges, 0);

    BiteStart();
    EXPECT_EQ(lunges, 1);
    EXPECT_TRUE(trigger->lunging());
    // 22 frames make 0.44 s, just short of the wind-up; the two after them reach 0.48 s and pass
    // it.
    Frames(22, 0.02f);
    EXPECT_EQ(health->health(), 30) << "winding up for 0.45 s";
    Frames(2, 0.02f);
    EXPECT_EQ(health->health(), 20);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(trigger->lunging());
    Frames(50, 0.02f);
    EXPECT_EQ(health->health(), 20) << "staying inside is not another bite";
    EXPECT_EQ(missed, 0);
}

TEST_F(AttackTriggerTest, ALungeMissesAWolfGoneFromTheVolumeAndSwitchingOffCutsItShort) {
    struct Case {
        const char* what;
        bool wolfLeaves;  // before the jaws close
        bool cut;         // switched off during the wind-up (the animal died)
        int landed, missed;
    } cases[] = {
        {"the wolf stays", false, false, 1, 0},
        {"the wolf steps away", true, false, 0, 1},
        {"switched off while winding up", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& wolf = health->object();
        // The case before may have left the wolf at x = 10.
        wolf.SetPosition({});
        int landed = 0, missed = 0;
        const auto onLanded = trigger->onLanded.AddListener([&] { ++landed; });
        const auto onMissed = trigger->onMissed.AddListener([&] { ++missed; });
        trigger->SetEnabled(true);
        // Damage carries over from case to case (30, then 20 after the first), so each case
        // compares with its own starting health.
        const float before = health->health();
        BiteStart();
        // 0.2 s in, still winding up, so leaving or switching off takes effect before the bite is
        // decided. The 30 frames below run well past its end.
        Frames(10, 0.02f);
        if (c.wolfLeaves) wolf.SetPosition({10, 0, 0});
        if (c.cut) trigger->SetEnabled(false);
        Frames(30, 0.02f);
        EXPECT_EQ(landed, c.landed);
        EXPECT_EQ(missed, c.missed);
        EXPECT_EQ(health->health(), before - 10.0f * static_cast<float>(c.landed));
        // These listeners hold references to this pass's local counters, so they must be gone
        // before the next pass begins.
        trigger->onLanded.RemoveListener(onLanded);
        trigger->onMissed.RemoveListener(onMissed);
        trigger->SetEnabled(false);
        // A long time off, so that the SetEnabled(true) opening the next case does not count as a
        // bite start.
        Frames(20, 0.02f);
    }
}

TEST_F(AttackTriggerTest, WolfDiesOnceAtZeroAndLosesItsControls) {
    trigger->SetEnabled(true);
    // Three bites of 10 use up the 30 health; the two further ones check that health stays at 0
    // and death is not reported again.
    for (int i = 0; i < 5; ++i) {
        BiteStart();
        Frames(40, 0.02f);
    }
    EXPECT_EQ(health->health(), 0);
    EXPECT_TRUE(health->dead());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(reader->enabled());
}

TEST_F(AttackTriggerTest, OnlyTheTargetTagIsBitten) {
    // The wolf is tagged "Animal", so this makes it a stranger to the trigger although it stands
    // in the volume.
    trigger->targetTag = "Player";
    trigger->SetEnabled(true);
    BiteStart();
    Frames(40, 0.02f);
    EXPECT_EQ(health->health(), 30);
}

}  // namespace
}  // namespace fw
