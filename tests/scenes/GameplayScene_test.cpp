// The game's own gameplay scene: every row of its level table builds on its theme's mesh.
#include "scenes/GameplayScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/LevelTable.h"
#include "campaign/Themes.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/OrbitCameraRig.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Environment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WeatherEmitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/WolfHealth.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

using GameplaySceneTest = EngineTest;

// Distance over the ground with height left out: (3, 7, 4) lies 5 from the origin.
float Aside(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// On the mesh where it stands: the nearest mesh point is under it, not pushed aside by an obstacle.
::testing::AssertionResult OnMesh(const NavMesh& mesh, Vec3 p) {
    // The search reaches up to 1 away, so finding a point is not enough: a spot inside an obstacle
    // would still find the mesh at its edge. The second check allows only 0.05 sideways, so a
    // nearest point 0.3 aside fails. A difference in height alone does not count as aside.
    NavHit hit;
    if (!mesh.SamplePosition(p, 1, &hit)) return ::testing::AssertionFailure() << "off the mesh";
    const float aside = Aside(hit.position, p);
    if (aside > 0.05f) return ::testing::AssertionFailure() << "nearest mesh point " << aside << " m aside";
    return ::testing::AssertionSuccess();
}

TEST_F(GameplaySceneTest, EveryRowStandsOnItsThemesMeshWithEachAnimalReachableFromTheStart) {
    scenes::RegisterAll(eng());
    for (int n = 0; n < campaign::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // Both keys are set before each load, so every pass starts from the same state whatever
        // the previous level left behind. The manager and the mesh are fetched again after the
        // load for the same reason.
        eng().prefs().SetInt(PrefKeys::levelNo, n);
        eng().prefs().SetString(PrefKeys::Revive, "No");
        eng().LoadSceneNow(scenes::kGameplayScene);
        Frames(1);
        Gamemanager& gm = *Gamemanager::instance;
        ASSERT_EQ(gm.enemiesToKill, campaign::AnimalsInLevel(n));
        const int theme = campaign::ThemeOfLevel(n);
        ASSERT_TRUE(gm.Enviorment[static_cast<std::size_t>(theme)]->activeSelf());
        const NavMesh* mesh = NavMeshSurface::Current();
        ASSERT_NE(mesh, nullptr);

        // One sky and light for the level in play, and the weather its day time asks for.
        int skies = 0, rain = 0, snow = 0;
        // The count goes over the whole scene and not just the level's own theme, so a sky or
        // weather emitter belonging to another theme would raise it and fail the checks below.
        for (auto& root : eng().roots()) {
            skies += static_cast<int>(root->GetComponentsInChildren<Environment>().size());
            for (auto* w : root->GetComponentsInChildren<WeatherEmitter>())
                ++(w->kind == WeatherEmitter::Kind::Snow ? snow : rain);
        }
        EXPECT_EQ(skies, 1);
        const DayTime day = campaign::DesignOfLevel(n).dayTime;
        // A day time that is neither rain nor snow expects both counts to be 0.
        EXPECT_EQ(rain, day == DayTime::rain ? 1 : 0);
        EXPECT_EQ(snow, day == DayTime::snow ? 1 : 0);
        // Addresses are compared, so a different terrain of the same shape would not pass.
        EXPECT_EQ(TerrainSurface::Current(), &campaign::ThemeTerrain(theme))
            << "animals stand on the theme's ground";

        const GameLvls& row = gm.gameLvls[static_cast<std::size_t>(n)];
        const Vec3 start = row.startingPoint->position();
        EXPECT_TRUE(OnMesh(*mesh, start)) << "start";
        EXPECT_LT(Aside(gm.playerwolf[0]->position(), start), 0.01f) << "the wolf starts there";
        for (const ObjectHandle& animal : row.animal) {
            SCOPED_TRACE(animal->name);
            ASSERT_TRUE(animal->activeInHierarchy());
            EXPECT_TRUE(OnMesh(*mesh, animal->position()));
            NavPath path;
            // Standing on the mesh does not prove that the wolf can get there, as the animal could
            // be on a cut-off patch. Only a complete path from the start counts; one that ends
            // part of the way fails.
            EXPECT_EQ(mesh->CalculatePath(start, animal->position(), &path), NavPathStatus::Complete);
        }
    }
}

}  // namespace
}  // namespace fw::testing

namespace fw::testing {
namespace {

// A load fills in only the level its stored key names; should set-up come round to another level in the
// same scene, that level is built then, whole, and only once.
// A window draws after every frame. From the level list's tap on, each such frame is either covered by
// a loading overlay or shows the level whole: the camera above the ground and the health bar full.
TEST_F(GameplaySceneTest, ALoadingOverlayCoversEveryFrameUntilTheLevelIsWhole) {
    scenes::RegisterAll(eng());
    eng().LoadSceneNow(scenes::kThemeLevelScene);
    Frames(1);
    ASSERT_TRUE(TapButton(eng(), "Level0"));
    // The overlays are looked up by name on every call and no pointer is kept, because the scene
    // changes during the run and its objects go with it.
    auto covered = [&] {
        for (const char* overlay : {"Loading", "LevelCurtain"})
            if (Object* o = eng().Find(overlay); o && o->activeInHierarchy()) return true;
        return false;
    };
    int wholeFrames = 0;
    // Up to 600 frames are allowed for the load, and the loop ends early after 30 frames that show
    // the level. The count is never reset, and an overlay that returns after the first such frame
    // ends the test, so the 30 come in one unbroken run once the level shows.
    for (int frame = 0; frame < 600 && wholeFrames < 30; ++frame) {
        Frames(1);
        if (covered()) {
            ASSERT_EQ(wholeFrames, 0) << "covered again after the level showed";
            continue;
        }
        // An uncovered frame that still belongs to the level list is fine and is not counted.
        if (eng().activeSceneName() != scenes::kGameplayScene) continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Vec3 eye = eng().Find("MainCamera")->position();
        ASSERT_NE(TerrainSurface::Current(), nullptr);
        EXPECT_GT(eye.y, TerrainSurface::Current()->HeightAt(eye.x, eye.z) + 0.5f)
            << "the camera in the ground";
        EXPECT_FLOAT_EQ(eng().Find("WolfHealthBar")->GetComponent<Slider>()->value(), 1) << "the health bar";
        ++wholeFrames;
    }
    EXPECT_EQ(wholeFrames, 30) << "the level never showed";
}

TEST_F(GameplaySceneTest, ALevelSetUpAfterTheLoadIsBuiltWhenItIsSetUp) {
    scenes::RegisterAll(eng());
    eng().prefs().SetString(PrefKeys::Revive, "No");
    // The names of the direct children, in order, serve as the level's fingerprint. They are
    // copied strings, so they outlive the scene they were read from.
    const auto namesUnder = [](const Object& root) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < root.childCount(); ++i) names.push_back(root.GetChild(i)->name);
        return names;
    };
    // Level 17 is first loaded in the ordinary way, to record what the whole level looks like.
    eng().prefs().SetInt(PrefKeys::levelNo, 17);
    eng().LoadSceneNow(scenes::kGameplayScene);
    Frames(1);
    const std::vector<std::string> atLoad = namesUnder(*Gamemanager::instance->gameLvls[17].lvl);

    eng().prefs().SetInt(PrefKeys::levelNo, 2);
    eng().LoadSceneNow(scenes::kGameplayScene);
    Frames(1);
    Gamemanager& gm = *Gamemanager::instance;
    ASSERT_EQ(gm.enemiesToKill, campaign::AnimalsInLevel(2));
    // Only the stored key changes here. The scene stays the one loaded for level 2, so level 17
    // has to be built by the set-up that follows.
    eng().prefs().SetInt(PrefKeys::levelNo, 17);
    // Switching the manager off and on makes it set up the level again. The first pass must build
    // level 17 and the second must find it already built: building twice would add the children
    // again, and the list of names would no longer match the one from the load.
    for (int again = 0; again < 2; ++again) {
        gm.object().SetActive(false);
        gm.object().SetActive(true);
        Frames(1);
        const GameLvls& row = gm.gameLvls[17];
        EXPECT_EQ(gm.enemiesToKill, campaign::AnimalsInLevel(17));
        EXPECT_EQ(namesUnder(*row.lvl), atLoad) << "the level whole, and built once";
        EXPECT_TRUE(row.lvl->activeSelf());
        EXPECT_LT(Aside(gm.playerwolf[0]->position(), row.startingPoint->position()), 0.01f);
        for (const ObjectHandle& animal : row.animal) EXPECT_TRUE(animal->activeInHierarchy());
    }
}

TEST_F(GameplaySceneTest, TheWolfsDeathHasAMomentBeforeTheReviveOfferWhoseCountdownIsLabelled) {
    scenes::RegisterAll(eng());
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    eng().prefs().SetString(PrefKeys::Revive, "No");
    eng().LoadSceneNow(scenes::kGameplayScene);
    Frames(1);
    Object& wolf = *Gamemanager::instance->playerwolf[0];
    // The blow is meant to be far more than the wolf can take, so a single hit kills. The message,
    // the animation and the sound are then all expected within one frame.
    wolf.GetComponent<WolfHealth>()->TakeDamage(1000);
    Frames(1);
    Object* message = eng().Find("FallMessage");
    ASSERT_NE(message, nullptr) << "shown at once";
    EXPECT_EQ(message->GetComponent<Text>()->text, "You fell");
    EXPECT_TRUE(wolf.GetComponent<Animation>()->IsPlaying("die"));
    EXPECT_EQ(wolf.GetComponent<AudioSource>()->lastOneShot()->name, "WolfDeath");

    // The offer may take up to 4 seconds to appear. Waiting for it, and not for a fixed time,
    // means the countdown is read as soon as the offer shows, while it still stands at 5.
    ASSERT_TRUE(eng().RunUntil([&] { return eng().Find("RevivePanel") != nullptr; }, 4));
    EXPECT_FALSE(eng().Find("FallMessage")) << "the offer takes its place";
    const Text* left = eng().Find("ReviveCountdown")->GetComponent<Text>();
    EXPECT_EQ(left->text, "Offer ends in 5 s");
    // Checking after 1.5 seconds keeps clear of the moments when the number changes: 3.5 seconds
    // are left, which shows as 4.
    Seconds(1.5f);
    EXPECT_EQ(left->text, "Offer ends in 4 s");
}

// A deer walking behind the wolf is no wall: the view keeps its distance and the deer fades instead.
// The eat's bar says what it measures while it shows.
TEST_F(GameplaySceneTest, TheEatsBarIsCaptionedWithWhatItCounts) {
    scenes::RegisterAll(eng());
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    eng().LoadSceneNow(scenes::kGameplayScene);
    Seconds(1);
    Gamemanager& gm = *Gamemanager::instance;
    // The eat is started through the button's handler directly, so no kill or carcass is needed
    // first.
    gm.Eatbtn();
    Frames(1);
    ASSERT_TRUE(gm.achievmentSlider->object().activeInHierarchy());
    bool captioned = false;
    for (Text* t : gm.achievmentpanel->GetComponentsInChildren<Text>())
        captioned |= t->object().activeInHierarchy() && t->text == "Animals eaten";
    EXPECT_TRUE(captioned);
}

TEST_F(GameplaySceneTest, AnAnimalBetweenTheCameraAndTheWolfPullsTheViewInToTheWolfsSide) {
    scenes::RegisterAll(eng());
    eng().prefs().SetInt(PrefKeys::levelNo, 0);
    eng().LoadSceneNow(scenes::kGameplayScene);
    Seconds(1);
    OrbitCameraRig& rig = *eng().FindObjectOfType<OrbitCameraRig>();
    // The distance with nothing in the way is the yardstick for the final check, taken after a
    // second so that the view has settled.
    const float clear = rig.viewDistance();
    ASSERT_GT(clear, 2);
    Object& animal = *eng().FindAllWithTag(AiBehaviour::kAnimalTag).at(0);
    // Both ends of the line are read once, before the animal is moved. The camera moves in during
    // the loop, and a spot worked out from its current place would creep towards the wolf with it.
    const Vec3 aim = rig.lookAt->position(), eye = rig.object().position();
    for (int frame = 0; frame < 30; ++frame) {
        // The animal is put back every frame, so its own movement cannot carry it out of the line.
        // It stands 60% of the way from the wolf's aim point to the camera.
        animal.SetPosition(aim + (eye - aim) * 0.6f - Vec3{0, 0.8f, 0});  // its body across the line
        Frames(1);
    }
    // With a clear distance of 5 the animal stands 3 from the aim point, and the view must come
    // nearer than 3 - 0.5 = 2.5. The half unit accounts for the body's thickness, since stopping
    // level with its middle would leave the camera inside it.
    EXPECT_LT(rig.viewDistance(), clear * 0.6f - 0.5f) << "in front of the body, not inside it";
    EXPECT_FALSE(rig.Blocked(rig.object().position()));
}

}  // namespace
}  // namespace fw::testing
