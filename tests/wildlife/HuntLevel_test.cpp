// A whole level play: three animals on a real mesh, a wolf driven through its input reader, the level
// controller counting eaten carcasses.
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/ui/Button.h"
#include "hunt/InputReader.h"
#include "hunt/WolfHealth.h"
#include "level/EatZone.h"
#include "level/Gamemanager.h"
#include "level/MyScript.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HuntPrefabs.h"

namespace fw {
namespace {

constexpr char kScene[] = "HuntLevel";
// Passed to every run in these tests, so time limits and the tolerance on the three-second delay
// are counted in the same step.
constexpr float kDt = 1.0f / 60;

// One level (a boar, a deer, a boar) on a 60 x 60 field with a rock, one wolf, the eat button and the
// complete panel.
void BuildHuntLevel(Engine& e) {
    e.Instantiate(
        [](Object& g) {
            auto& surface = g.AddComponent<NavMeshSurface>();
            surface.geometry.AddGround({-30, 0, -30}, {30, 0, 30});
            // The rock lies on the straight line from the start at z -20 to the deer at z 20, so
            // the wolf has to find a way round it.
            surface.geometry.AddBox({0, 1, 8}, {6, 2, 2});
        },
        nullptr, "Ground");
    Gamemanager& gm = e.CreateObject("GameManager").AddComponent<Gamemanager>();
    Object& ui = e.CreateObject("UiPanel");
    gm.UiPanel = ui.GetHandle();
    Object& eat = e.CreateObject("EatBtn", &ui);
    gm.eatBtn = eat.AddComponent<Button>().HandleTo<Button>();
    eat.SetActive(false);
    Object& complete = e.CreateObject("CompletePanel");
    complete.SetActive(false);
    gm.gameCompletepanel = complete.GetHandle();
    gm.gameRevivepanel = e.CreateObject("RevivePanel").GetHandle();
    gm.gameRevivepanel->SetActive(false);

    Object& wolf = e.Instantiate(
        [](Object& w) {
            HuntingWolfDef def;
            def.inputEnabled = false;  // the level switches it on
            BuildHuntingWolf(w, def);
            w.AddComponent<MyScript>();
        },
        nullptr, "Wolf");
    wolf.GetComponent<WolfHealth>()->onDeath.AddCall(gm, &Gamemanager::ReviveFun);
    // The wolf and the level below both start switched off. The tests find the wolf active after
    // loading, so bringing them in is left to the level controller.
    wolf.SetActive(false);
    gm.playerwolf.push_back(wolf.GetHandle());

    Object& level = e.CreateObject("Level0");
    level.SetActive(false);
    Object& start = e.CreateObject("Start", &level);
    start.SetPosition({0, 0, -20});
    GameLvls row;
    row.lvl = level.GetHandle();
    row.startingPoint = start.GetHandle();
    const Vec3 places[] = {{-15, 0, 0}, {0, 0, 20}, {15, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        HuntedAnimalDef def;
        // The index ties things together: it is also in the object's name and in the key of the
        // saved dead flag, and the tests look animals up by it.
        def.animalIndex = i;
        // Index 1 is the deer, the one that is not wild; 0 and 2 are the boars.
        def.wild = i != 1;
        Object& animal = e.Instantiate([&](Object& a) { BuildHuntedAnimal(a, def); }, &level,
                                       "Animal" + std::to_string(i));
        animal.SetPosition(places[i]);
        row.animal.push_back(animal.GetHandle());
    }
    // The row is copied in here, so its animals must have been added before this line.
    gm.gameLvls.push_back(row);
}

class HuntLevelTest : public testing::EngineTest {
protected:
    HuntLevelTest() {
        eng().RegisterScene(kScene, BuildHuntLevel);
        // Must be set before the scene loads, so that the level starts as a fresh play and not as
        // a revive.
        eng().prefs().SetString(PrefKeys::Revive, "No");
        eng().LoadSceneNow(kScene);
        Frames(1, kDt);
    }
    // This and the accessors below look their object up on each call, so no reference is carried
    // across a revive.
    Object& Wolf() { return *eng().Find("Wolf"); }
    AiBehaviour* AnimalAi(int i) {
        Object* o = eng().Find("Animal" + std::to_string(i), true);
        return o ? o->GetComponent<AiBehaviour>() : nullptr;
    }
    Button& EatButton() { return *Gamemanager::instance->eatBtn; }
    Object& CompletePanel() { return *Gamemanager::instance->gameCompletepanel; }

    // Pushes the stick along the mesh's path toward `target`, as a player steering round the rock.
    // Returns the straight distance left.
    float SteerAt(Vec3 target) {
        auto& reader = *Wolf().GetComponent<InputReader>();
        const Vec3 at = Wolf().position();
        NavPath path;
        Vec3 next = target;
        // The first corner is the wolf's own position, so the second is the next point to head
        // for. With no usable path the stick points straight at the target.
        if (NavMeshSurface::Current()->CalculatePath(at, target, &path) != NavPathStatus::Invalid &&
            path.corners.size() > 1)
            next = path.corners[1];
        Vec3 to = next - at;
        to.y = 0;
        const float left = Distance(Vec3{at.x, 0, at.z}, Vec3{target.x, 0, target.z});
        // The distance is measured to the target, not to the corner, so the wolf keeps moving
        // while it rounds the rock. Within 1.2 m the stick is centred, which stops it from running
        // past.
        reader.SetStick(left > 1.2f ? Vec2{to.Normalized().x, to.Normalized().z} : Vec2{});
        return left;
    }
    // Steers the wolf at animal `i` and bites whenever it is close, until the animal is dead.
    bool HuntDown(int i) {
        AiBehaviour& prey = *AnimalAi(i);
        bool done = eng().RunUntil(
            [&] {
                // Biting starts at 2.2 m and steering ends at 1.2 m, so in between the wolf closes
                // in and bites in the same frame. The press is repeated each frame until the prey
                // is dead.
                if (SteerAt(prey.object().position()) < 2.2f) Wolf().GetComponent<InputReader>()->PressBite();
                return prey.dead;
            },
            60, kDt);
        // Reached on success and on timeout alike, so the last push does not carry on into the
        // next step.
        Wolf().GetComponent<InputReader>()->SetStick({});
        return done;
    }
    // Walks onto carcass `i` (a bite's knockback may have parted them) until its eat zone offers the
    // eat button, then presses it.
    bool Eat(int i) {
        const bool offered = eng().RunUntil(
            [&] {
                SteerAt(AnimalAi(i)->object().position());
                return EatButton().isActiveAndEnabled();
            },
            20, kDt);
        Wolf().GetComponent<InputReader>()->SetStick({});
        // The button is tapped only if it was offered in time, and a tap that is not accepted also
        // makes this false.
        return offered && EatButton().Tap();
    }
};

TEST_F(HuntLevelTest, ThreeAnimalsBittenToDeathAndEatenCompleteTheLevelThreeSecondsAfterTheLastEat) {
    ASSERT_EQ(Gamemanager::instance->enemiesToKill, 3);
    ASSERT_TRUE(Wolf().GetComponent<InputReader>()->enabled()) << "the level switched the controls on";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("animal " + std::to_string(i));
        ASSERT_TRUE(HuntDown(i));
        // The dead flag is saved at the kill, before the carcass is eaten; the kill count below
        // moves only with the eat.
        EXPECT_EQ(eng().prefs().GetInt(PrefKeys::DeadAniamal(i)), 1);
        ASSERT_TRUE(Eat(i));
        EXPECT_EQ(MyGlobalValues::enemyKilled.get(), i + 1);
        EXPECT_FALSE(EatButton().object().activeSelf()) << "one carcass, one kill";
    }
    // Taken right after the third eat, with no frame run in between, so the delay is measured from
    // the tap.
    const double lastEat = eng().time.time;
    EXPECT_FALSE(CompletePanel().activeSelf());
    ASSERT_TRUE(eng().RunUntil([&] { return CompletePanel().activeSelf(); }, 5, kDt));
    // The panel is looked at once per frame, so it may be seen up to one frame off the exact 3 s.
    EXPECT_NEAR(eng().time.time - lastEat, 3.0, kDt + 1e-6);
    EXPECT_GT(Wolf().GetComponent<WolfHealth>()->health(), 0) << "the wild ones bit, but not to death";
    EXPECT_EQ(eng().prefs().GetString(PrefKeys::Revive), "No");
}

TEST_F(HuntLevelTest, AfterAReviveTheEatenStayGoneAndTheUneatenCarcassCanStillBeEaten) {
    ASSERT_TRUE(HuntDown(0));
    ASSERT_TRUE(Eat(0));
    ASSERT_TRUE(HuntDown(1));  // killed, not eaten
    // Called directly, without the wolf dying first: what is tested is the state after a revive,
    // with one animal eaten, one killed and one alive.
    Gamemanager::instance->rewardReviveResumeFun();
    Frames(1, kDt);
    Frames(1, kDt);

    // Two animals are dead but the count is 1, because it counts eaten carcasses.
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 1) << "the kill count crosses the revive";
    EXPECT_FALSE(eng().Find("Animal0")) << "eaten: stays out";
    ASSERT_TRUE(AnimalAi(1) && AnimalAi(1)->dead) << "uneaten: back as a carcass";
    EXPECT_TRUE(AnimalAi(1)->eatZone->activeSelf());
    EXPECT_FALSE(AnimalAi(2)->dead);

    ASSERT_TRUE(Eat(1));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 2);
    ASSERT_TRUE(HuntDown(2));
    ASSERT_TRUE(Eat(2));
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 3);
    // Five seconds leave room for the three-second wait after the last eat.
    EXPECT_TRUE(eng().RunUntil([&] { return CompletePanel().activeSelf(); }, 5, kDt))
        << "the level completes";
}

}  // namespace
}  // namespace fw
