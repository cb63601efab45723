#include "hunt/WolfBite.h"

#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "hunt/InputReader.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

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
        Frames(20, 0.02f);
        EXPECT_EQ(misses, landed ? 0 : 1);
    }
}

TEST_F(WolfBiteTest, DeactivatingTheWolfDisarmsTheBite) {
    bite->Bite();
    bite->object().SetActive(false);
    bite->object().SetActive(true);
    EXPECT_FALSE(bite->armed());
    Frames(20, 0.02f);
    EXPECT_EQ(enters, 0);
}

}  // namespace
}  // namespace fw
