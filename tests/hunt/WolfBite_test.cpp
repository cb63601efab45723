/*
 * Checks the wolf's bite in two set-ups. The fixture hangs a trigger sphere under the wolf as its
 * jaws, with a deer already standing where they reach, and counts trigger entries while bites are
 * pressed or started and frames of 0.02 s go by. The aim test instead builds a fresh engine for
 * each prey position, bites once and measures which way the wolf faces and how far it moved.
 */
#include "hunt/WolfBite.h"

#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "hunt/InputReader.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// Lives outside the fixture so that EnterCounter, which the engine creates, can reach it. It
// outlasts a single test, hence the reset in the fixture's constructor.
int enters = 0;
class EnterCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class WolfBiteTest : public testing::EngineTest {
protected:
    WolfBiteTest() {
        enters = 0;
        eng().Instantiate(
            [&](Object& w) {
                reader = &w.AddComponent<InputReader>();
                bite = &w.AddComponent<WolfBite>();
                Object& jaws = eng().CreateObject("jaws", &w);
                jaws.localPosition = {0, 0, 1};
                auto& volume = jaws.AddComponent<SphereCollider>();
                volume.isTrigger = true;
                jaws.AddComponent<EnterCounter>();
                bite->biteVolume = volume.HandleTo<Collider>();
                bite->window = 0.3f;
            },
            nullptr, "wolf");
        Object& deer = eng().CreateObject("deer");
        deer.localPosition = {0, 0, 1.5f};
        deer.AddComponent<CapsuleCollider>();
    }
    InputReader* reader;
    WolfBite* bite;
};

TEST_F(WolfBiteTest, BiteArmsTheVolumeForItsWindowAndEachBiteReachesAnAnimalAlreadyInside) {
    Frames(5, 0.02f);
    EXPECT_EQ(enters, 0) << "unarmed between bites";

    reader->PressBite();
    Frames(1, 0.02f);
    EXPECT_TRUE(bite->armed());
    Frames(1, 0.02f);
    EXPECT_EQ(enters, 1);
    reader->PressBite();  // while armed: ignored
    // Sixteen frames, 0.32 s, have passed since the first press, just over the 0.3 s window. Had
    // the second press restarted the window at 0.04 s, it would run to 0.34 s and the bite would
    // still be armed here.
    Frames(14, 0.02f);
    EXPECT_FALSE(bite->armed()) << "0.3 s window";
    EXPECT_EQ(enters, 1);

    reader->PressBite();
    Frames(2, 0.02f);
    EXPECT_EQ(enters, 2);
}

TEST_F(WolfBiteTest, AWindowThatClosesWithoutALandedBiteReportsAMiss) {
    int misses = 0;
    bite->onMiss.AddListener([&] { ++misses; });
    for (bool landed : {false, true}) {
        SCOPED_TRACE(landed ? "landed" : "found nothing");
        misses = 0;
        bite->Bite();
        if (landed) bite->Landed();
        // 0.4 s, so the 0.3 s window has closed in both passes.
        Frames(20, 0.02f);
        EXPECT_EQ(misses, landed ? 0 : 1);
    }
}

TEST_F(WolfBiteTest, DeactivatingTheWolfDisarmsTheBite) {
    bite->Bite();
    // Off and on again before any frame runs, so the deer in the jaws' reach has had no chance to
    // be entered. The 20 frames below then show that no armed state came back with the wolf.
    bite->object().SetActive(false);
    bite->object().SetActive(true);
    EXPECT_FALSE(bite->armed());
    Frames(20, 0.02f);
    EXPECT_EQ(enters, 0);
}

// A bite aims at the nearest body in a cone ahead and within reach: the wolf turns to it and lunges
// in, stopping short of it.
TEST(WolfBiteAimTest, TheWolfTurnsToTheNearestBodyAheadAndLungesShortOfIt) {
    struct Case {
        const char* what;
        Vec3 prey;       // where the one body stands; the wolf at the origin heads +z
        bool aims;       // turns to it and lunges
        // A prey at 2.8 m is to end 2 m away, a lunge of 0.8 m, while one at 1.2 m is not
        // approached. The prey far to the side is only 2.55 m off but about 79 degrees round, so
        // its angle alone rules it out.
        float endsAway;  // metres from the prey after the lunge, when it aims
    } cases[] = {
        {"straight ahead, in reach", {0, 0, 2.8f}, true, 2.0f},
        {"40 degrees to the side", {1.8f, 0, 2.1f}, true, 2.0f},
        {"already close", {0, 0, 1.2f}, true, 1.2f},
        {"out of reach", {0, 0, 4}, false, 0},
        {"behind", {0, 0, -2}, false, 0},
        {"far to the side", {2.5f, 0, 0.5f}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Object& wolf = e.CreateObject("wolf");
        WolfBite& bite = wolf.AddComponent<WolfBite>();
        Object& prey = e.CreateObject("deer");
        prey.tag = "Enemy";
        prey.SetPosition(c.prey);
        prey.AddComponent<CapsuleCollider>();
        // If it counted, the wolf would keep heading +z in the 40 degree case, and the facing
        // check would fail.
        Object& carcass = e.CreateObject("carcass");  // nearer, but its body is off
        carcass.tag = "Enemy";
        carcass.SetPosition({0, 0, 1});
        carcass.AddComponent<CapsuleCollider>().SetEnabled(false);
        e.Step(0.02f);
        bite.Bite();
        for (int i = 0; i < 20; ++i) e.Step(0.02f);
        const Vec3 to = c.prey - wolf.position();
        const float facing = Dot(wolf.forward(), Vec3{to.x, 0, to.z}.Normalized());
        if (c.aims) {
            // A dot product of 0.999 allows about 2.5 degrees of error.
            EXPECT_GT(facing, 0.999f);
            EXPECT_NEAR(Distance(wolf.position(), c.prey), c.endsAway, 0.3f);
            // The lunge must not push the wolf away from a prey that is already close; the small
            // margin covers rounding when it stays put.
            EXPECT_LT(Distance(wolf.position(), c.prey), Distance(Vec3{}, c.prey) + 1e-4f);
        } else {
            EXPECT_NEAR(wolf.rotation().YawDeg(), 0, 1e-3f);
            EXPECT_LT(Distance(wolf.position(), Vec3{}), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace fw
