#include "wildlife/AiBehaviour.h"

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "hunt/AttackTrigger.h"
#include "hunt/NavigationElement.h"
#include "hunt/WolfHealth.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

// The index picks the animal's stored death record: index 3 uses the key "DeadAniamal3". Cases
// that build several animals with their own records give each a different index.
HuntedAnimalDef Def(bool wild, int index = 0) {
    HuntedAnimalDef d;
    d.wild = wild;
    d.animalIndex = index;
    return d;
}

class AiBehaviourTest : public testing::HuntTest {
protected:
    static NavMeshAgent& AgentOf(AiBehaviour& a) { return *a.GetComponent<NavMeshAgent>(); }
    static Animation& AnimOf(AiBehaviour& a) { return *a.GetComponent<Animation>(); }
    static bool TriggerOn(AiBehaviour& a) { return a.GetComponent<AttackTrigger>()->enabled(); }
    // The trigger's hit volume: armed only while a lunge's jaws close.
    static bool Armed(AiBehaviour& a) { return a.GetComponent<AttackTrigger>()->hitVolume->enabled(); }
    bool HeadsForWolf(AiBehaviour& a) { return Distance(AgentOf(a).destination(), wolf->position()) < 0.3f; }
    static bool AnyLetter(const std::vector<std::string>& lines) {
        return Has(lines, "A") || Has(lines, "B") || Has(lines, "C");
    }
};

// One row per frame: the wolf's distance that frame and what the animal must show after it.
struct Row {
    float distance;
    const char* letter;  // "A", "B", "C" or none of them
    bool chase;
    bool holds;  // stands at its reach: the agent is stopped
    // Checked only when true; false means the row makes no claim about the goal.
    bool headsForWolf;
};

TEST_F(AiBehaviourTest, WildAnimalNoticesChasesFromAnyDistanceAndBitesInRange) {
    AiBehaviour& boar = Animal(Def(true));
    boar.detectionRadius = 8;
    boar.attackRadius = 4;
    boar.chaseAgentSpeed = 5;
    boar.wildAgentChaseAnimSpeed = 1.5f;
    const Row rows[] = {
        {20, "B", false, false, false},   // wanders: no path yet
        {6, nullptr, true, false, true},  // (a) noticed beyond the attack radius: runs at the wolf
        {20, "A", true, false, true},     // (b) once noticed, follows from any distance
        {3, nullptr, true, true, false},  // (a) in range: bite cycle, holding its ground
        {4, nullptr, true, true, false},  // exactly the attack radius, within detection: nothing new
    };
    for (const Row& r : rows) {
        auto lines = FrameAt(boar, r.distance);
        SCOPED_TRACE(r.distance);
        if (r.letter) {
            EXPECT_TRUE(Has(lines, r.letter));
        } else {
            EXPECT_FALSE(AnyLetter(lines));
        }
        EXPECT_EQ(boar.chase, r.chase);
        EXPECT_EQ(AgentOf(boar).isStopped, r.holds);
        EXPECT_EQ(TriggerOn(boar), r.holds) << "the trigger is on from the first frame in range";
        EXPECT_FALSE(Armed(boar)) << "its jaws only while a lunge bites";
        if (r.headsForWolf) {
            EXPECT_TRUE(HeadsForWolf(boar));
        }
        if (r.chase) {
            EXPECT_EQ(AgentOf(boar).speed, 5);
        }
    }
    EXPECT_TRUE(AnimOf(boar).IsPlaying("Run"));
    EXPECT_EQ(AnimOf(boar).State("Run")->speed, 1.5f);
}

TEST_F(AiBehaviourTest, WithTheDefaultRadiiAWildAnimalBitesTheMomentItNotices) {
    AiBehaviour& boar = Animal(Def(true));
    boar.detectionRadius = boar.attackRadius = 5;  // the class's own values, not the hunt's
    FrameAt(boar, 4.9f);
    EXPECT_TRUE(boar.chase);
    EXPECT_TRUE(AgentOf(boar).isStopped) << "in its bite cycle at once";
    EXPECT_FALSE(AnimOf(boar).IsPlaying("Run")) << "case (a) never runs at the wolf when both radii are 5";
    // A distance equal to the radius does not count as inside it. At exactly 5 the boar is outside
    // both rings and, having noticed the wolf, follows it just as it does at 30.
    EXPECT_TRUE(Has(FrameAt(boar, 5), "A"));
    EXPECT_TRUE(Has(FrameAt(boar, 30), "A"));
}

TEST_F(AiBehaviourTest, TameAnimalIgnoresTheRingFleesInRangeAndWandersAtFlightSpeedAfter) {
    AiBehaviour& deer = Animal(Def(false));
    deer.detectionRadius = 8;
    deer.attackRadius = 4;
    deer.chaseAgentSpeed = 6;
    EXPECT_TRUE(Has(FrameAt(deer, 20), "B"));
    // Kept to show that the frame at 6 m, between the radii of 4 and 8, does not pick a new goal.
    const Vec3 goal = AgentOf(deer).destination();

    auto lines = FrameAt(deer, 6);
    EXPECT_FALSE(AnyLetter(lines)) << "between the radii a tame animal does nothing";
    EXPECT_EQ(AgentOf(deer).destination(), goal);
    EXPECT_FALSE(deer.isRunningAway);

    // Taken before the frame runs, because the flight goal is measured from where the deer stood
    // when it took fright.
    const Vec3 from = deer.object().position();
    FrameAt(deer, 3);
    EXPECT_TRUE(deer.isRunningAway);
    EXPECT_EQ(AgentOf(deer).speed, 6);
    // The flight goal lies 10 m towards negative x, the side away from the wolf.
    EXPECT_NEAR(Distance(AgentOf(deer).destination(), from - Vec3{10, 0, 0}), 0, 0.3f)
        << "radius straight away";
    EXPECT_TRUE(AnimOf(deer).IsPlaying("Run"));
    const Vec3 flight = AgentOf(deer).destination();
    EXPECT_FALSE(AnyLetter(FrameAt(deer, 1)));
    EXPECT_EQ(AgentOf(deer).destination(), flight) << "nothing else is looked at while fleeing";

    // The wolf keeps 3 m behind: the flight ends on arrival, and a second one starts at once.
    int frames = 0;
    while (deer.isRunningAway && frames++ < 100) FrameAt(deer, 3);
    // The loop above gives up after about 100 frames, so a flight that never ends fails here
    // instead of hanging the run.
    ASSERT_FALSE(deer.isRunningAway);
    EXPECT_EQ(AgentOf(deer).speed, 6) << "wanders on at flight speed";
    FrameAt(deer, 3);
    EXPECT_TRUE(deer.isRunningAway);
}

// As the hunt builds it, a tame animal runs while the wolf is still a chase away, not once it is at its
// throat; a wild one stops at its bite's reach.
TEST_F(AiBehaviourTest, ATameAnimalFleesFromItsOwnFlightRangeAndAWildOneBitesFromItsReach) {
    struct Case {
        bool wild;
        float wolfAt;
        bool flees, bites;
    } cases[] = {
        {false, 7, false, false},
        {false, 5.5f, true, false},
        {true, 5.5f, false, false},
        {true, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wild ? "wild" : "tame") + " at " + std::to_string(c.wolfAt) + " m");
        HuntedAnimalDef def = Def(c.wild);
        def.fleeRange = 6;
        AiBehaviour& a = Animal(def);
        FrameAt(a, 20);
        FrameAt(a, c.wolfAt);
        EXPECT_EQ(a.isRunningAway, c.flees);
        EXPECT_EQ(TriggerOn(a), c.bites) << "in its bite cycle";
        a.object().SetActive(false);
    }
}

TEST_F(AiBehaviourTest, BiteComesAfterTheCooldownInRangeWindsUpThenArmsTheJawsOnce) {
    AiBehaviour& boar = Animal(Def(true));
    auto& health = *wolf->GetComponent<WolfHealth>();
    auto framesToBite = [&](float d) {
        for (int n = 1; n <= 100; ++n)
            if (Has(FrameAt(boar, d), "Attacking player!")) return n;
        return -1;
    };
    EXPECT_EQ(framesToBite(1), 17) << "16 in-range frames of 0.125 s make the 2 s cooldown";
    EXPECT_FALSE(TriggerOn(boar)) << "off in the frame the bite starts";
    EXPECT_TRUE(AgentOf(boar).isStopped);
    EXPECT_TRUE(AnimOf(boar).IsPlaying("Attack"));
    EXPECT_TRUE(boar.lunging());
    // The lunge starts in the next frame, when the trigger is on again; its wind-up runs from there.
    for (int f = 0; f < 4; ++f) {
        FrameAt(boar, 1);
        EXPECT_TRUE(TriggerOn(boar)) << "on again in the next in-range frame";
        EXPECT_FALSE(Armed(boar)) << "winding up, frame " << f;
    }
    FrameAt(boar, 1);
    EXPECT_TRUE(Armed(boar)) << "the 0.45 s wind-up is over";
    EXPECT_EQ(health.health(), 100);
    FrameAt(boar, 1);
    EXPECT_EQ(health.health(), 90) << "the jaws closed on the wolf";
    EXPECT_FALSE(Armed(boar)) << "one bite per lunge";
    EXPECT_FALSE(boar.lunging()) << "its half-second pause, from the bite's start, is over with the jaws";
    FrameAt(boar, 1);
    EXPECT_EQ(health.health(), 90);
    EXPECT_FALSE(Armed(boar));

    // The next cooldown ran on through the lunge's 6 frames; 3 more, then the wolf leaves for a while:
    // the animal runs after it and the 9 frames done are kept (7 to go, then the bite).
    for (int i = 0; i < 3; ++i) FrameAt(boar, 1);
    for (int i = 0; i < 8; ++i) FrameAt(boar, 20);
    EXPECT_FALSE(AgentOf(boar).isStopped);
    EXPECT_EQ(framesToBite(1), 8);
}

// As the hunt builds them: a wild animal notices from farther than it bites, closes in on a wolf that
// stands still, winds up, and bites it; walking into an animal between its bites hurts nothing.
TEST_F(AiBehaviourTest, AWildAnimalClosesInOnAStandingWolfAndItsBiteLandsAfterAWindUp) {
    // A finer step than in the cases above, so that the time between lunge and bite can be
    // measured closely.
    constexpr float kFrame = 1.0f / 30;
    for (float start : {3.0f, 6.0f, 8.5f}) {
        SCOPED_TRACE("wolf standing " + std::to_string(start) + " m away");
        // Each start distance gets its own spot: 3, 6 and 8.5 put the boar at x = -11, -2 and 5.5.
        AiBehaviour& boar = Animal(Def(true), {static_cast<float>(start * 3) - 20, 0, -20});
        wolf->SetPosition(boar.object().position() + Vec3{start, 0, 0});
        auto& health = *wolf->GetComponent<WolfHealth>();
        // Read afresh for each distance, because the same wolf carries its wounds from one pass to
        // the next.
        const float before = health.health();
        // A time of -1 means "not yet", and 100 is farther than any start, so the first frame
        // replaces it.
        float lungeAt = -1, bittenAt = -1, nearest = 100;
        for (int f = 0; f < 200 && bittenAt < 0; ++f) {
            // Cleared every frame so that an attack line found below belongs to this frame and
            // dates the lunge correctly.
            Log::Clear();
            Frames(1, kFrame);
            const float t = static_cast<float>(f) * kFrame;
            nearest = std::min(nearest, Distance(boar.object().position(), wolf->position()));
            if (lungeAt < 0 && Has(Log::DebugLines(), "Attacking player!")) lungeAt = t;
            if (health.health() < before) bittenAt = t;
        }
        ASSERT_GT(bittenAt, 0) << "never bitten";
        EXPECT_GE(bittenAt - lungeAt, 0.3f) << "the bite comes after a wind-up the player can see";
        EXPECT_LT(nearest, boar.attackRadius);
        EXPECT_GT(nearest, 1.0f) << "it stops at its reach rather than walking into the wolf";
        EXPECT_EQ(health.health(), before - boar.GetComponent<AttackTrigger>()->damage);
        // Takes this boar out of play, so that it cannot bite the wolf during the next pass.
        boar.object().SetActive(false);
    }
}

TEST_F(AiBehaviourTest, TheWolfIsHurtByBitesNotByWalkingIntoAnAnimal) {
    AiBehaviour& boar = Animal(Def(true));
    boar.attackCooldown = 1000;  // never ready to bite in this case
    auto& health = *wolf->GetComponent<WolfHealth>();
    // Brings the wolf in from 8 m to 0.25 m in quarter-metre steps, through both rings and into
    // contact.
    for (float d = 8; d > 0.2f; d -= 0.25f) FrameAt(boar, d);
    for (int i = 0; i < 10; ++i) FrameAt(boar, 0.5f);
    EXPECT_EQ(health.health(), health.maxHealth);
}

TEST_F(AiBehaviourTest, AWolfThatStepsAwayDuringTheWindUpIsMissed) {
    AiBehaviour& boar = Animal(Def(true));
    auto& health = *wolf->GetComponent<WolfHealth>();
    int frames = 0;
    while (!Has(FrameAt(boar, 1.5f, 1.0f / 30), "Attacking player!") && frames++ < 200) {
    }
    ASSERT_LT(frames, 200);
    FrameAt(boar, 1.5f, 1.0f / 30);  // the lunge starts
    bool missed = false;
    for (int i = 0; i < 30; ++i)  // out of reach during the wind-up
        for (const auto& line : FrameAt(boar, 6, 1.0f / 30))
            missed |= line.find("missed") != std::string::npos;
    EXPECT_EQ(health.health(), health.maxHealth);
    EXPECT_TRUE(missed) << "a miss of its own, for its sound";
}

TEST_F(AiBehaviourTest, ChaseSpeedRisesByFourOnceForAnyWolfButTheFirst) {
    const struct {
        int wolf;
        float speed;
    } cases[] = {{0, 3}, {1, 7}, {5, 7}};
    // The level controller names the wolf in play; here all six are the fixture's wolf.
    Object& controller = eng().CreateObject("GameManager");
    controller.SetActive(false);
    Gamemanager& gm = controller.AddComponent<Gamemanager>();
    gm.playerwolf.assign(6, wolf->GetHandle());
    controller.SetActive(true);
    for (const auto& c : cases) {
        eng().prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, c.wolf);
        AiBehaviour& a = Animal(Def(false, c.wolf));
        Frames(1);
        a.object().SetActive(false);
        a.object().SetActive(true);
        Frames(1);
        EXPECT_EQ(a.chaseAgentSpeed, c.speed) << "wolf " << c.wolf;
    }
}

TEST_F(AiBehaviourTest, KillingBlowRecordsAndOpensTheCarcassAndTheNextFrameRunsTheDeath) {
    AiBehaviour& boar = Animal(Def(true, 3));
    // The 17th frame in range is the one that starts the attack, as the cooldown case counts it.
    for (int i = 0; i < 17; ++i) FrameAt(boar, 1);  // has just bitten: a resume is pending
    ASSERT_TRUE(AgentOf(boar).isStopped);
    auto& sound = *boar.GetComponent<AudioSource>();
    Object& zone = *boar.eatZone;

    // The first blow leaves the animal alive and silent; the second brings the total to 100 and
    // kills it.
    boar.GetDamage(60);
    EXPECT_EQ(sound.playCount(), 0);
    boar.GetDamage(40);
    // The key is spelled out here as it is stored, so a change to its spelling, which would orphan
    // existing records, fails this case.
    EXPECT_EQ(eng().prefs().GetInt("DeadAniamal3"), 1);
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_TRUE(Log::HasDebugLine("Dead"));
    EXPECT_FALSE(boar.GetComponent<NavigationElement>()->shown());
    EXPECT_FALSE(boar.HealthSlider->object().activeSelf());
    EXPECT_TRUE(zone.activeSelf());
    EXPECT_FALSE(boar.footstepPartcle->activeSelf());
    EXPECT_FALSE(boar.dead) << "the rest waits for the next frame";
    EXPECT_TRUE(boar.GetComponent<Collider>()->enabled());
    boar.GetDamage(50);
    EXPECT_EQ(sound.playCount(), 2) << "a second blow before the death step sounds again";

    Frames(1, kDt);
    EXPECT_TRUE(boar.dead);
    EXPECT_FALSE(boar.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(AnimOf(boar).IsPlaying("die"));
    // Drops the lines logged before death, so that the check below sees only what a dead animal
    // logs.
    Log::Clear();
    Frames(8, kDt);
    EXPECT_TRUE(AgentOf(boar).isStopped) << "the pending resume was cancelled";
    EXPECT_FALSE(Log::HasDebugLine("Object is not moving!")) << "a dead animal does no physics-step work";
}

TEST_F(AiBehaviourTest, EnablingFollowsTheReviveFlagAndTheDeathRecord) {
    const struct {
        const char* revive;
        int record;
        bool eaten;
        bool active, carcass;
        int recordAfter;
    } cases[] = {
        {"Yes", 1, true, false, false, 1},  // killed and eaten before the revive: stays out
        {"Yes", 1, false, true, true, 1},   // killed, not eaten: back as a carcass to eat
        {"Yes", 0, false, true, false, 0},
        {"No", 1, false, true, false, 0},  // a fresh level play clears the record
        {"", 1, false, true, false, 1},    // never written: changes nothing
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Revive=") + c.revive + " record=" + std::to_string(c.record));
        // A new index for each row keeps the animals left over from earlier rows off this row's
        // record.
        ++index;
        eng().prefs().SetString(PrefKeys::Revive, c.revive);
        eng().prefs().SetInt(PrefKeys::DeadAniamal(index), c.record);
        // The set of eaten animals is shared by all animals, so entries from an earlier row have
        // to go first.
        Gamemanager::eatenAnimals.ref().clear();
        if (c.eaten) Gamemanager::MarkEaten(index);
        Log::Clear();
        AiBehaviour& a = Animal(Def(false, index));
        // Checked before any frame runs, and it is the value as found: the "No" row logs 1
        // although its record ends up 0.
        EXPECT_TRUE(Log::HasDebugLine(std::to_string(c.record))) << "the record is logged";
        Frames(1, kDt);
        EXPECT_EQ(a.object().activeSelf(), c.active);
        EXPECT_EQ(a.dead, c.carcass);
        EXPECT_EQ(a.eatZone->activeSelf(), c.carcass);
        if (c.carcass) {
            EXPECT_FALSE(a.GetComponent<Collider>()->enabled());
        }
        EXPECT_EQ(eng().prefs().GetInt(PrefKeys::DeadAniamal(index)), c.recordAfter);
    }
}

TEST_F(AiBehaviourTest, MinimapMarkersAreDressedAfterATenthOfAScaledSecond) {
    auto icon = std::make_shared<Sprite>();
    HuntedAnimalDef def;
    def.icon = icon;
    AiBehaviour& a = Animal(def);
    auto& element = *a.GetComponent<NavigationElement>();
    // Starts from half-transparent red, so that the opaque white expected at the end can only come
    // from the dressing step.
    element.radar.iconColor = element.indicator.iconColor = Color{1, 0, 0, 0.5f};
    eng().time.timeScale = 0;
    // A full second of unscaled time, ten times the delay, passes without effect.
    Frames(20, 0.05f);
    EXPECT_EQ(element.radar.icon, nullptr) << "scaled time stands still";
    eng().time.timeScale = 1;
    // One frame reaches 0.05 s, half the delay; the second reaches 0.1 s and the markers change.
    Frames(1, 0.05f);
    EXPECT_EQ(element.radar.icon, nullptr);
    Frames(1, 0.05f);
    EXPECT_EQ(element.radar.icon, icon);
    EXPECT_EQ(element.indicator.onScreenIcon, icon);
    EXPECT_EQ(element.indicator.offScreenIcon, icon);
    EXPECT_EQ(element.radar.iconColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(element.indicator.iconColor, (Color{1, 1, 1, 1}));
}

TEST_F(AiBehaviourTest, StandingAnimalSettlesIntoIdleAndIsNotSentAnywhere) {
    AiBehaviour& a = Animal({}, {0, 0, 0});
    a.radius = 10;
    do {
        FrameAt(a, 30);
    } while (AgentOf(a).remainingDistance() < 4);  // a goal far enough for the wander to wait ("C")
    Log::Clear();
    Frames(2, kDt);
    EXPECT_TRUE(Log::HasDebugLine("Object is moving!"));

    AgentOf(a).isStopped = true;  // held in place: a stuck animal, as the watchdog sees it
    // With no clip playing, the idle clip seen below must have been started by the watchdog.
    AnimOf(a).Stop();
    // Goal and remaining distance are both kept: the first shows that no new path was given, the
    // second that the animal did not move.
    const Vec3 goal = AgentOf(a).destination();
    const float left = AgentOf(a).remainingDistance();
    Log::Clear();
    Frames(4, kDt);
    EXPECT_TRUE(Log::HasDebugLine("Object is not moving!"));
    EXPECT_TRUE(AnimOf(a).IsPlaying("Idle"));
    EXPECT_EQ(AgentOf(a).destination(), goal);
    EXPECT_EQ(AgentOf(a).remainingDistance(), left);
}

TEST_F(AiBehaviourTest, RandomDestinationIsReachableWithinTheWanderRadius) {
    AiBehaviour& a = Animal({}, {30, 0, 30});
    Frames(1);
    // The destination is random, so one draw would prove little; forty are checked against the
    // same bounds.
    for (int i = 0; i < 40; ++i) {
        Vec3 p = a.RandomDestination();
        EXPECT_LE(Distance(p, a.center), a.radius + 0.01f);
        EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.z)), 40) << "on the field";
        EXPECT_NEAR(p.y, 0, 0.3f);
    }
    // Switching the ground off takes away the walkable mesh, which leaves the animal's own
    // position as the fallback.
    eng().Find("Ground")->SetActive(false);
    EXPECT_EQ(a.RandomDestination(), a.object().position()) << "without a mesh it stays";
}

}  // namespace
}  // namespace fw
