// The looks of the level's wolves and animals: posed only when drawn, and showing what the game does.
#include "scenes/AnimalLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/Quadruped.h"
#include "engine/Animation.h"
#include "engine/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RigPose.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WeatherEmitter.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/InputReader.h"
#include "hunt/NavigationElement.h"
#include "hunt/WolfHealth.h"
#include "level/EatZone.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

// Runs the game's real gameplay scene at level 0. Frames advances the game without posing models;
// Drawn also presents, so tests that look at bones, skin or overlays use Drawn.
class AnimalLooksTest : public EngineTest {
protected:
    AnimalLooksTest() {
        scenes::RegisterAll(eng());
        eng().prefs().SetInt(PrefKeys::levelNo, 0);
        eng().prefs().SetString(PrefKeys::Revive, "No");
        eng().LoadSceneNow(scenes::kGameplayScene);
        Frames(2);
        // These raw pointers belong to the loaded scene. A test that loads another must fetch the
        // ones it uses again.
        gm = Gamemanager::instance.Get();
        wolf = gm->playerwolf[0].Get();
        animal = gm->gameLvls[0].animal[0].Get();
    }
    // A drawn frame: the frame, then the renderer's posing.
    void Drawn(int n = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            Frames(1, dt);
            // Presenting after each frame, not once at the end, lets the pose follow the game
            // frame by frame.
            eng().Present();
        }
    }
    // The count of starts since the scene was loaded, so a puff that has already faded still
    // shows.
    static int Plays(Object& o, const char* child) {
        return o.FindChild(child)->GetComponent<ParticleEffect>()->playCount();
    }

    Gamemanager* gm;
    Object* wolf;
    Object* animal;
};

TEST_F(AnimalLooksTest, ModelsArePosedOnlyWhenAFrameIsDrawn) {
    for (Object* o : {wolf, animal}) {
        const auto* skin = o->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr) << o->name;
        ASSERT_TRUE(skin->mesh && skin->rig) << o->name;
        // The two frames run by the fixture were not presented, so there is no pose yet.
        EXPECT_TRUE(skin->palette.empty()) << o->name << ": headless frames pose nothing";
    }
    for (const char* clip : {"Idle", "Walk", "Run", "Jump", "Bite", "die"})
        EXPECT_NE(wolf->GetComponent<Animation>()->State(clip), nullptr) << clip;
    // One presented frame must fill the palette with one entry for each bone of the skeleton.
    Drawn();
    for (Object* o : {wolf, animal})
        EXPECT_EQ(o->GetComponent<SkinnedMeshRenderer>()->palette.size(),
                  o->GetComponent<SkinnedMeshRenderer>()->rig->skeleton.bones.size())
            << o->name;
}

TEST_F(AnimalLooksTest, ABittenAnimalPuffsAndFlinchesAndItsCarcassKeepsAGlowAndAMarkerUntilEaten) {
    Drawn();
    auto& ai = *animal->GetComponent<AiBehaviour>();
    Animator& look = *animal->GetComponent<Animator>();
    // A light bite: the animal is hurt but stays on its feet, as the checks below require.
    ai.GetDamage(10);
    Drawn();
    EXPECT_EQ(Plays(*animal, "BitePuff"), 1);
    EXPECT_TRUE(look.OverlayPlaying("Hit"));
    EXPECT_FALSE(look.lying());

    Object& zone = *ai.eatZone;
    const auto& marker = *zone.GetComponent<NavigationElement>();
    EXPECT_FALSE(marker.shown()) << "no carcass yet";
    // Far more than the animal has left, so this bite kills it.
    ai.GetDamage(1000);
    Drawn(3);
    EXPECT_TRUE(look.lying());
    // The killing bite puffs as well, which makes two in all.
    EXPECT_EQ(Plays(*animal, "BitePuff"), 2);
    EXPECT_FALSE(animal->GetComponent<NavigationElement>()->shown()) << "the live animal's marker is gone";
    EXPECT_TRUE(marker.shown()) << "the carcass has its own";
    const auto* glow = zone.FindChild("Glow")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(glow && glow->mesh);
    EXPECT_LT(glow->tint.a, 1) << "drawn soft, in the transparent pass";

    // The trigger is called directly, so the wolf need not walk to the carcass. It has to come
    // before the button, which eats what the wolf is standing at.
    zone.GetComponent<EatZone>()->OnTriggerEnter(*wolf->GetComponent<Collider>());
    gm->eatBtn->onClick->Invoke();
    Drawn();
    EXPECT_FALSE(marker.shown()) << "eaten: off the minimap";
    // Eating removes the marker but leaves the body lying.
    EXPECT_TRUE(look.lying());
    EXPECT_TRUE(wolf->GetComponent<Animator>()->OverlayPlaying("Eat")) << "the wolf chews";

    // The level's only animal eaten: the level is won, and the wolf howls.
    ASSERT_TRUE(eng().RunUntil([&] { return gm->gameCompletepanel->activeInHierarchy(); }, 10));
    Drawn();
    EXPECT_TRUE(wolf->GetComponent<Animator>()->OverlayPlaying("Howl"));
}

TEST_F(AnimalLooksTest, ABittenAnimalFlinchesAwayFromTheSideTheWolfBitesFrom) {
    auto& ai = *animal->GetComponent<AiBehaviour>();
    // The animal is told who its wolf is, so the flinch can be worked out from where that wolf
    // stands.
    ai.Player = wolf->GetHandle();
    Animator& look = *animal->GetComponent<Animator>();
    for (const auto& [side, flinch, other] :
         {std::tuple{1.0f, "HitMirrored", "Hit"}, std::tuple{-1.0f, "Hit", "HitMirrored"}}) {
        // The offset is turned by the animal's rotation, so it is measured from its body: side 1
        // is 2 to its right and -1 is 2 to its left, both slightly ahead.
        wolf->SetPosition(animal->position() + animal->rotation() * Vec3{2 * side, 0, 0.3f});
        Drawn();
        // One point of damage, so that the animal survives both bites.
        ai.GetDamage(1);
        Drawn();
        EXPECT_TRUE(look.OverlayPlaying(flinch)) << side;
        EXPECT_FALSE(look.OverlayPlaying(other)) << side;
        // One second at 60 frames; a flinch still playing would spoil the check of the other side.
        Drawn(60);  // the flinch is over
    }
}

TEST_F(AnimalLooksTest, AFallenWolfLiesOnTheGroundAsItsFallTurnedIt) {
    Drawn();
    wolf->GetComponent<WolfHealth>()->TakeDamage(1000);
    // Two seconds, enough for the fall to finish before the body is measured.
    Drawn(120);
    EXPECT_TRUE(wolf->GetComponent<Animator>()->lying());
    const auto& skin = *wolf->GetComponent<SkinnedMeshRenderer>();
    const float ground = wolf->position().y;  // the level's ground is flat under the start
    float lowest = INFINITY, highest = -INFINITY;
    // Measures the skin as drawn: each vertex is moved by the bones, then into the world, and its
    // height is taken above the ground. The bind pose alone would show a standing wolf.
    for (const MeshVertex& v : skin.mesh->vertices) {
        const float y = wolf->TransformPoint(SkinnedPosition(v, skin.palette)).y - ground;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(lowest, 0, 0.03f) << "on the ground, neither in it nor above";
    EXPECT_LT(highest, 0.6f) << "lying down, not standing";
}

TEST_F(AnimalLooksTest, FeetOfAWanderingAnimalStayOnTheHillsOfItsLevel) {
    eng().prefs().SetInt(PrefKeys::levelNo, 12);  // the highlands
    eng().LoadSceneNow(scenes::kGameplayScene);
    Frames(2);
    // The load replaced the scene, so the animal from the constructor must not be used here. The
    // wolf and gm pointers are not renewed, and this test leaves them alone.
    animal = Gamemanager::instance->gameLvls[12].animal[0].Get();
    const Rig& rig = *animal->GetComponent<SkinnedMeshRenderer>()->rig;
    const Animator& look = *animal->GetComponent<Animator>();
    float deepest = INFINITY, nearest = INFINITY, relief = 0;
    // Four seconds of wandering, with every foot sampled in each frame.
    for (int f = 0; f < 240; ++f) {
        Drawn();
        for (const Leg& leg : rig.legs) {
            // The sole point goes from the foot bone's space to the animal's and then to the
            // world, where it can be compared with the terrain.
            const Vec3 sole = animal->TransformPoint(
                look.boneWorld()[static_cast<std::size_t>(leg.foot)].TransformPoint(leg.sole));
            const float ground = TerrainSurface::GroundHeight(sole.x, sole.z, 0);
            // The deepest sole catches sinking and the nearest catches floating. Relief is how far
            // the ground under a foot differs from the animal's own height; without it, flat
            // ground would pass this test.
            deepest = std::min(deepest, sole.y - ground);
            nearest = std::min(nearest, std::fabs(sole.y - ground));
            relief = std::max(relief, std::fabs(ground - animal->position().y));
        }
    }
    // A level without terrain would answer with the fallback height 0, and the figures below would
    // mean nothing.
    ASSERT_NE(TerrainSurface::Current(), nullptr);
    EXPECT_GT(relief, 0.02f) << "the ground under its feet is not level";
    EXPECT_GT(deepest, -0.05f) << "no foot sinks into the hill";
    EXPECT_LT(nearest, 0.02f) << "its feet come down on the ground";
}

TEST_F(AnimalLooksTest, AnAnimalTurnsItsHeadToAWolfThatComesNear) {
    const Animator& look = *animal->GetComponent<Animator>();
    // Signed degrees from the animal's body heading to its head's heading and to the wolf.
    auto heading = [](Vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; };
    // Wraps the difference into -180 to 180, so 170 against a body heading of -170 gives -20 and
    // not 340.
    auto fromBody = [&](float deg) { return std::remainder(deg - heading(animal->forward()), 360.0f); };
    auto head = [&] {
        // The bone's forward axis is in the animal's space, so the animal's rotation is applied to
        // get a world heading.
        return fromBody(
            heading(animal->rotation() * look.boneWorld()[content::kHead].TransformDirection({0, 0, 1})));
    };
    Drawn(2);
    EXPECT_LT(std::fabs(head()), 15) << "no wolf near: the head follows the body";
    wolf->SetPosition(animal->position() + animal->right() * 6);  // off its right flank
    Drawn(20);
    // Measured after the frames have run, since the animal may have moved or turned meanwhile.
    const float wolfAt = fromBody(heading(wolf->position() - animal->position()));
    // The product is positive when both angles have the same sign, that is, when head and wolf are
    // on the same side.
    EXPECT_GT(head() * wolfAt, 0) << "turned to the wolf's side";
    // The head is not asked to turn further than 60 degrees. With the wolf at 90, it must pass
    // min(90, 60) - 15 = 45.
    EXPECT_GT(std::fabs(head()), std::min(std::fabs(wolfAt), 60.0f) - 15) << "and most of the way";
}

TEST_F(AnimalLooksTest, SnowSettlesOnTheWolfsBackWhileItFalls) {
    auto& skin = *wolf->GetComponent<SkinnedMeshRenderer>();
    // Holding this pointer keeps the unsnowed mesh for comparison after the renderer has been
    // given another.
    const MeshPtr bare = skin.mesh;
    // Faces whitened from the bare coat, and whether every one of them is turned up.
    auto snowy = [&](bool& allUp) {
        int n = 0;
        allUp = true;
        // Steps by three because each face has three vertices of its own, and the first one's
        // colour speaks for the face.
        for (std::size_t i = 0; i < bare->vertices.size(); i += 3) {
            const Color a = bare->vertices[i].color, b = skin.mesh->vertices[i].color;
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++n;
            // A normal above 0.3 leans less than about 73 degrees from straight up, so flanks may
            // whiten but not the belly.
            allUp = allUp && bare->vertices[i].normal.y > 0.3f;
        }
        return n;
    };
    // Long steps of half a second pass 30 seconds of game time in 60 frames.
    Drawn(60, 0.5f);
    // Compares the pointers: without snow, the wolf keeps the very mesh it started with.
    EXPECT_EQ(skin.mesh, bare) << "no snow falls on this level";
    eng().CreateObject("Weather").AddComponent<WeatherEmitter>().kind = WeatherEmitter::Kind::Snow;
    // 25 seconds of snow, then 60 more below, so the second count has clearly more time behind it.
    Drawn(50, 0.5f);
    bool up = false;
    const int early = snowy(up);
    EXPECT_GT(early, 0);
    EXPECT_TRUE(up) << "on its back, not its belly";
    Drawn(120, 0.5f);
    const int late = snowy(up);
    EXPECT_GT(late, early) << "more settles over time";
    EXPECT_TRUE(up);
    // Comes before the indexing below, and shows that snow adds no vertices.
    ASSERT_EQ(skin.mesh->vertices.size(), bare->vertices.size());
    EXPECT_EQ(skin.mesh->vertices[7].position, bare->vertices[7].position) << "only the colour changes";
}

TEST_F(AnimalLooksTest, TheWolfKicksUpDustWhenRunningAndWhenItLands) {
    Drawn();
    for (int i = 0; i < 30; ++i) {
        // The wolf is moved by hand, since the dust has to follow from its speed over the ground
        // and not from input.
        wolf->Translate({0, 0, 0.12f});  // 7.2 m/s
        Drawn();
    }
    // Taken as a base because the number of puffs in a run is not fixed; the landing is counted
    // from here.
    const int running = Plays(*wolf, "Dust");
    EXPECT_GE(running, 1);

    // The reader has to be on for the press to count.
    wolf->GetComponent<InputReader>()->SetEnabled(true);
    wolf->GetComponent<InputReader>()->PressJump();
    // Two seconds cover the whole jump and some standing afterwards, so dust raised at rest would
    // show as an extra puff.
    Drawn(120);
    EXPECT_EQ(Plays(*wolf, "Dust"), running + 1) << "one puff on landing, none while standing";
}

}  // namespace
}  // namespace fw::testing
