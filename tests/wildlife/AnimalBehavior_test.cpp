/*
 * Drives one deer's behaviour component frame by frame and checks the numbered state it lands in,
 * along with its clips, agent, tags, sounds and health. Deer builds the rig and FrameAt sets the
 * wolf's distance and steps time, so a test reads as a sequence of distances. The states met are 0
 * idle, 1 walk, 2 look, 3 run, 5 death in place, 7 falling death and 8 attack. A first frame has
 * to run before a state is read, as it sets the starting state.
 */
#include "wildlife/AnimalBehavior.h"

#include <climits>

#include "engine/Animation.h"
#include "engine/ParticleEffect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

// A deer under its rig root, with two idle, two run, one walk, look, death and attack clips; its head
// point looks along +z; one flight point 20 m to the west.
class AnimalBehaviorTest : public testing::HuntTest {
protected:
    // The tune hook runs last in the build callback, so its values replace the defaults and are in
    // place before the first frame. The deer is created before the flight point, which makes it
    // child 0 of the rig; the return line relies on that order.
    AnimalBehavior& Deer(bool wild, int health, std::function<void(AnimalBehavior&)> tune = nullptr) {
        Object& rig = eng().Instantiate(
            [&](Object& root) {
                Object& deer = eng().CreateObject("Deer", &root);
                deer.AddComponent<NavMeshAgent>();
                auto& anim = deer.AddComponent<Animation>();
                anim.AddClip("DeerIdle", 2);
                anim.AddClip("DeerIdle2", 2);
                anim.AddClip("DeerWalk", 1, true);
                anim.AddClip("DeerLook", 1);
                anim.AddClip("DeerSprint", 0.8f, true);
                anim.AddClip("DeerGallop", 0.8f, true);
                anim.AddClip("DeerDie", 1);
                anim.AddClip("DeerAttack", 1);
                deer.AddComponent<AudioSource>();
                auto& b = deer.AddComponent<AnimalBehavior>();
                b.wild = wild;
                b.health = health;
                b.runningSpeed = 5;
                b.distanceBetween = 3;
                b.wildAgentSpeed = 6;
                b.wildAgentChaseAnimSpeed = 1.7f;
                b.animalVision = 10;
                b.dieFX = std::make_shared<AudioClip>(AudioClip{"die", 1});
                b.fallFX = std::make_shared<AudioClip>(AudioClip{"fall", 1});
                b.idlePose = {"DeerIdle", "DeerIdle2"};
                b.walkPose = {"DeerWalk"};
                b.lookPose = {"DeerLook"};
                b.runPose = {"DeerSprint"};
                b.deathPose = {"DeerDie"};
                b.attackPose = {"DeerAttack"};
                Object& head = eng().CreateObject("Head", &deer);
                head.localPosition = {0, 1.5f, 0.5f};
                b.myHead = head.AddComponent<SphereCollider>().HandleTo<SphereCollider>();
                Object& eye = eng().CreateObject("Eye", &head);
                eye.localRotation = Quat::Euler(90, 0, 0);  // up looks ahead
                b.headpoint = eye.GetHandle();
                Object& body = eng().CreateObject("Body", &deer);
                b.myBody = body.AddComponent<CapsuleCollider>().HandleTo<CapsuleCollider>();
                Object& pool = eng().CreateObject("BloodPool", &deer);
                pool.SetActive(false);
                b.bloodPool = pool.GetHandle();
                Object& splash = eng().CreateObject("BloodSplash", &deer);
                splash.AddComponent<ParticleEffect>();
                b.bloodSplash = splash.GetHandle();
                Object& flight = eng().CreateObject("Flight", &root);
                flight.localPosition = {-20, 0, 0};
                b.runningPoints = {flight.GetHandle()};
                // All three walk points are the same object: what counts here is their number,
                // which sets where walkIndex wraps to 0.
                for (int i = 0; i < 3; ++i) b.walkPoints.push_back(root.GetHandle());
                if (tune) tune(b);
            },
            nullptr, "DeerRig");
        return *rig.GetChild(0)->GetComponent<AnimalBehavior>();
    }
    // Puts the wolf `d` metres east of the deer and runs one frame.
    void FrameAt(AnimalBehavior& b, float d, float dt = 0.1f) {
        wolf->SetPosition(b.object().position() + Vec3{d, 0, 0});
        Frames(1, dt);
    }
    static Animation& AnimOf(AnimalBehavior& b) { return *b.anim; }
    static NavMeshAgent& AgentOf(AnimalBehavior& b) { return *b.agent; }
    static AnimationState& Current(AnimalBehavior& b) { return *b.anim->State(b.currentAnimation); }
};

// The wolf stands 30 m off, beyond the 10 m vision and the 3 m reaction distance, so the starting
// state comes from directRun and isHear alone.
TEST_F(AnimalBehaviorTest, FirstFrameSetsClipSpeedsTagsAndTheStartingState) {
    const struct {
        bool directRun, isHear;
        int state;
        bool run;
        float agentSpeed;
    } cases[] = {
        {false, false, 0, false, 3.5f},
        {true, false, 3, true, 8},  // straight into the run (tame: 8 m/s once running)
        {false, true, 2, true, 5},  // heard something: looks first
        {true, true, 3, true, 8},   // already running: hearing never fires
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.directRun) + std::to_string(c.isHear));
        AnimalBehavior& b = Deer(false, 100, [&](AnimalBehavior& d) {
            d.directRun = c.directRun;
            d.isHear = c.isHear;
        });
        FrameAt(b, 30);
        EXPECT_EQ(b.state, c.state);
        EXPECT_EQ(b.run, c.run);
        EXPECT_EQ(AgentOf(b).speed, c.agentSpeed);
        EXPECT_EQ(b.myHead->object().tag, "Head");
        EXPECT_EQ(b.myBody->object().tag, "Body");
        EXPECT_EQ(AnimOf(b).State("DeerWalk")->speed, 1.5f);
        EXPECT_EQ(AnimOf(b).State("DeerLook")->speed, 2);
        EXPECT_EQ(AnimOf(b).State("DeerSprint")->speed, 1.25f);
        // DeerGallop is in none of the pose lists and keeps speed 1, while the listed DeerSprint
        // goes to 1.25.
        EXPECT_EQ(AnimOf(b).State("DeerGallop")->speed, 1);
        b.object().parent()->SetActive(false);
    }
}

// The idle clip lasts 2 s, so a 0.1 s frame adds 0.05 to its normalized time. It starts at 1/40 =
// 0.025 and stands at 0.075 after the first frame.
TEST_F(AnimalBehaviorTest, IdleStartsItsClipAtTheFortiethAndMovesOnAtNineTenths) {
    AnimalBehavior& b = Deer(false, 100);
    FrameAt(b, 30);
    ASSERT_TRUE(b.currentAnimation == "DeerIdle" || b.currentAnimation == "DeerIdle2");
    EXPECT_NEAR(Current(b).normalizedTime(), 0.025f + 0.05f, 1e-4f);
    EXPECT_NEAR(Current(b).weight, 0.5f, 1e-4f) << "0.2 s fade";
    int frames = 1;
    // After 17 frames the clip stands at 0.875, short of 0.9; after 18 it stands at 0.925, which
    // the next frame acts on. The limit of 40 keeps a clip that never ends from hanging the test.
    while (b.state == 0 && b.animationStarted && frames < 40) {
        FrameAt(b, 30);
        ++frames;
    }
    EXPECT_EQ(frames, 19) << "the 19th frame finds 0.075 + 17 x 0.05 = 0.925";
    EXPECT_TRUE(b.state == 0 || b.state == 1);
    EXPECT_FALSE(b.animationStarted);
}

// Four walks over three points take walkIndex through 1, 2, 0 and 1, which covers the wrap and the
// step after it.
TEST_F(AnimalBehaviorTest, WalkHeadsForTheAgentsDestinationAndCountsItsWalksRoundTheList) {
    AnimalBehavior& b = Deer(false, 100);
    FrameAt(b, 30);
    int expected = 0;
    for (int walk = 0; walk < 4; ++walk) {
        // Forces a walk by hand. With animationStarted cleared the state picks its clip afresh,
        // and with the agent stopped beforehand the check below proves that starting a walk sets
        // it moving again.
        b.state = 1;
        b.animationStarted = false;
        AgentOf(b).Stop();
        FrameAt(b, 30);
        EXPECT_FALSE(AgentOf(b).isStopped);
        EXPECT_EQ(b.currentAnimation, "DeerWalk");
        // Replaces the destination once the walk is under way. It lies 6 m ahead and the walk ends
        // within distanceBetween, 3 m, so the deer must cover about 3 m in at most 40 frames, or 4
        // s.
        AgentOf(b).SetDestination(b.object().position() + Vec3{0, 0, 6});
        for (int i = 0; i < 40 && b.state == 1; ++i) FrameAt(b, 30);
        ASSERT_EQ(b.state, 0);
        EXPECT_TRUE(AgentOf(b).isStopped);
        EXPECT_LE(Distance(b.object().position(), AgentOf(b).destination()), b.distanceBetween);
        expected = (expected + 1) % 3;
        EXPECT_EQ(b.walkIndex, expected);
    }
}

// The target is a sphere of radius 1, so its near side is 7 m away in the 8 m case and 11 m away
// in the 12 m case, one on each side of the 10 m vision. The third case has a good distance but
// the wrong tag.
TEST_F(AnimalBehaviorTest, VisionSeesOnlyWhatIsTaggedPlayerAheadWithinItsLength) {
    const struct {
        const char* tag;
        float ahead;
        bool seen;
    } cases[] = {{"Player", 8, true}, {"Player", 12, false}, {"Animal", 8, false}};
    for (const auto& c : cases) {
        AnimalBehavior& b = Deer(false, 100);
        Object& target = eng().CreateObject("target");
        target.tag = c.tag;
        target.AddComponent<SphereCollider>().radius = 1;
        target.SetPosition(b.headpoint->position() + Vec3{0, 0, c.ahead});
        Log::Clear();
        FrameAt(b, 30);
        EXPECT_EQ(Log::HasDebugLine("Player Detect"), c.seen) << c.tag << " at " << c.ahead;
        EXPECT_EQ(b.state == 3, c.seen);
        b.object().parent()->SetActive(false);
        // The next deer is built at the same spot, so a target left active at 8 m would be seen in
        // the 12 m case too.
        target.SetActive(false);
    }
}

// Each row is one frame and starts from the state the row before it left, so their order matters.
// With a reaction distance of 3 m, 2 m is in reach and 5 m is not.
TEST_F(AnimalBehaviorTest, WildAnimalRunsAtTheWolfAttacksInReachAndRunsAgainWhenItDraws) {
    AnimalBehavior& b = Deer(true, 100);
    const struct {
        float distance;
        int state;
        bool attack;
    } rows[] = {
        {30, 0, false}, {2, 8, true},   // approach and reach in one frame: an idle clip first, then attacks
        {2, 8, true},   {5, 3, false},  // farther than the reaction distance: runs at the wolf again...
        {5, 3, false},                  // ...dropping the attack clip...
        {5, 3, false},                  // ...starting the run...
        {5, 3, false},                  // ...and chasing
    };
    for (const auto& r : rows) {
        FrameAt(b, r.distance);
        SCOPED_TRACE(r.distance);
        EXPECT_EQ(b.state, r.state);
        EXPECT_EQ(b.attack, r.attack);
    }
    EXPECT_TRUE(b.chase);
    EXPECT_EQ(b.currentAnimation, "DeerSprint");
    EXPECT_EQ(Current(b).speed, 1.7f);
    EXPECT_EQ(AgentOf(b).speed, 6);
    EXPECT_FALSE(AgentOf(b).isStopped);
    EXPECT_LT(Distance(AgentOf(b).destination(), wolf->position()), 0.5f);
}

TEST_F(AnimalBehaviorTest, AttackPicksClipAfterClipFacingTheWolfWhileItStaysInReach) {
    AnimalBehavior& b = Deer(true, 100);
    FrameAt(b, 30);
    FrameAt(b, 2);
    FrameAt(b, 2);
    ASSERT_EQ(b.state, 8);
    ASSERT_TRUE(b.currentAnimation == "DeerIdle" || b.currentAnimation == "DeerIdle2");
    int attacks = 0;
    for (int i = 0; i < 60; ++i) {
        // The deer starts out looking along +z, so a wolf kept at -z makes it turn right round.
        wolf->SetPosition(b.object().position() + Vec3{0, 0, -2});  // behind it
        Frames(1, 0.1f);
        // A frame moves the 1 s clip on by 0.1 at speed 1, so a time under 0.15 marks an attack
        // that has just begun.
        if (b.currentAnimation == "DeerAttack" && Current(b).normalizedTime() < 0.15f) ++attacks;
    }
    EXPECT_GE(attacks, 3) << "a new attack clip each time the last one ends";
    EXPECT_FALSE(b.chase);
    EXPECT_TRUE(AgentOf(b).isStopped);
    EXPECT_NEAR(b.object().forward().z, -1, 1e-3f) << "turned to the wolf";
}

// The 20 m to the flight point take 2.5 s at 8 m/s, so the 60 frames, 6 s, leave time to arrive
// and stay. The wolf is back at 30 m by then, and the deer still keeps its run state.
TEST_F(AnimalBehaviorTest, TameAnimalRunsAtEightToTheFirstFlightPointAndStaysThere) {
    AnimalBehavior& b = Deer(false, 100);
    FrameAt(b, 30);
    FrameAt(b, 2);
    EXPECT_EQ(b.state, 3);
    FrameAt(b, 2);  // the idle clip is dropped first, then the run starts
    EXPECT_EQ(AgentOf(b).speed, 8);
    for (int i = 0; i < 60; ++i) FrameAt(b, 30);
    EXPECT_EQ(b.state, 3);
    EXPECT_LT(Distance(b.object().position(), b.runningPoints[0]->position()), 0.5f);
}

// A tame animal loses 100 per hit whatever the damage, so 250 goes to 150 with damage 1. A wild
// one loses the damage itself: 100 less 30 is 70. The last row takes 10 from INT_MIN + 5, which
// would leave the int range, and expects the result to be held at INT_MIN.
TEST_F(AnimalBehaviorTest, GotHitTable) {
    const struct {
        const char* name;
        bool wild, startled;
        int health, damage;
        int state, healthAfter;
        bool isDead, agentOn;
    } cases[] = {
        {"tame dies of any hit", false, false, 100, 1, 5, 0, true, false},
        {"tame survives with 100 less", false, false, 250, 1, 3, 150, true, true},
        {"wild hit runs", true, false, 100, 30, 3, 70, false, true},
        {"startled falls", true, true, 50, 60, 7, -10, true, true},
        {"unstartled dies in place", true, false, 50, 60, 5, -10, true, false},
        {"no overflow", true, false, INT_MIN + 5, 10, 5, INT_MIN, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // isHear puts the deer in the look state before the hit. A lethal hit there gives the
        // falling death with the agent left on, where an idle deer dies in place with it off.
        AnimalBehavior& b = Deer(c.wild, c.health, [&](AnimalBehavior& d) { d.isHear = c.startled; });
        FrameAt(b, 30);
        Log::Clear();
        b.GotHit(c.damage);
        EXPECT_EQ(b.state, c.state);
        EXPECT_EQ(b.health, c.healthAfter);
        EXPECT_TRUE(Log::HasDebugLine(std::to_string(c.healthAfter)));
        EXPECT_EQ(b.isDead, c.isDead);
        EXPECT_EQ(AgentOf(b).enabled(), c.agentOn);
        // Death is read from the state, because isDead is also set on the tame animal that
        // survives in state 3.
        const bool died = c.state == 5 || c.state == 7;
        EXPECT_EQ(b.GetComponent<AudioSource>()->oneShotCount(), died ? 1 : 0);
        EXPECT_EQ(b.bloodPool->activeSelf(), died);
        EXPECT_EQ(b.myHead->object().tag, died ? "Untagged" : "Head");
        b.object().parent()->SetActive(false);
    }
}

TEST_F(AnimalBehaviorTest, DeathClipFadesFallSoundPlaysOnceAndTheRigGoesAfterWholeSeconds) {
    for (bool startled : {false, true}) {
        SCOPED_TRACE(startled ? "falling" : "in place");
        AnimalBehavior& b = Deer(true, 10, [&](AnimalBehavior& d) { d.isHear = startled; });
        // The last loop waits for this handle to go empty when the rig is destroyed. After that
        // the reference b must not be used.
        ObjectHandle rig = b.object().parent()->GetHandle();
        FrameAt(b, 30);
        const double hitAt = eng().time.time;
        b.GotHit(50);
        Frames(1, 0.1f);
        EXPECT_EQ(b.currentAnimation, "DeerDie");
        EXPECT_NEAR(Current(b).weight, startled ? 0.2f : 0.5f, 1e-4f) << "0.5 s fade falling, 0.2 s in place";
        auto& sound = *b.GetComponent<AudioSource>();
        while (Current(b).normalizedTime() < 0.62f) Frames(1, 0.01f);
        // The behaviour acts on the clip time left by the previous frame, so one more frame runs
        // before the fall sound is looked for.
        Frames(1, 0.01f);
        EXPECT_EQ(sound.lastOneShot()->name, "fall");
        Frames(100, 0.01f);
        EXPECT_EQ(sound.oneShotCount(), 2) << "death once, fall once";
        EXPECT_EQ(b.GetComponent<AnimalBehavior>()->bloodSplash->GetComponent<ParticleEffect>()->playCount(),
                  1);

        b.GotHit(50);  // a second lethal hit: sound again, a new falling death, another removal
        const double secondHitAt = eng().time.time;
        EXPECT_EQ(sound.oneShotCount(), 3);
        EXPECT_EQ(b.state, 7);
        while (rig) Frames(1, 0.05f);
        // Whichever removal comes first, it comes a whole number of seconds (7 to 10) after its hit.
        auto whole = [](double after) {
            // The 0.06 slack covers one 0.05 s frame, as the loop notices a removal at the end of
            // a frame: 8.03 s passes as 8, 8.5 s fails.
            return after >= 7 - 1e-6 && after <= 10.06 && after - std::floor(after) < 0.06;
        };
        const double now = eng().time.time;
        EXPECT_TRUE(whole(now - hitAt) || whole(now - secondHitAt))
            << now - hitAt << " / " << now - secondHitAt;
    }
}

}  // namespace
}  // namespace fw
