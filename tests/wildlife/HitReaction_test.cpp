/*
 * Strikes the wolf and follows what a hit sets off: a colour flash, a shove, a sound, a camera
 * shake and a short dip of the engine's time scale. Struck takes the biter's position and starts
 * them at once; the tests then let half a second pass and check that colour and time scale are
 * back. The time scale is shared by the whole engine, so much of the checking is about who may
 * restore it and to what.
 */
#include "wildlife/HitReaction.h"

#include "engine/AudioSource.h"
#include "engine/OrbitCameraRig.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

class HitReactionTest : public testing::HuntTest {
protected:
    HitReactionTest() {
        rig = &eng().CreateObject("MainCamera").AddComponent<OrbitCameraRig>();
        rig->follow = wolf->GetHandle();
        body = &wolf->AddComponent<ShapeRenderer>();
        body->color = {0.5f, 0.5f, 0.5f, 1};
        wolf->SetPosition({0, 0, 0});
        Frames(1);
    }
    HitReaction& Impact() { return *wolf->GetComponent<HitReaction>(); }
    OrbitCameraRig* rig;
    ShapeRenderer* body;
};

TEST_F(HitReactionTest, ALandedBiteFlashesShovesSoundsShakesAndStopsTimeForAMoment) {
    Impact().Struck({-2, 0, 0});  // bitten from the west
    EXPECT_EQ(body->color, Impact().flashColor);
    EXPECT_EQ(eng().time.timeScale, Impact().hitStopScale);
    EXPECT_GT(rig->shake, 0);
    EXPECT_EQ(wolf->GetComponent<AudioSource>()->lastOneShot()->name, "BiteHit");

    Seconds(0.5f);
    EXPECT_EQ(eng().time.timeScale, 1.0f) << "restored exactly";
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NEAR(wolf->position().x, Impact().knockback, 1e-4f) << "shoved straight away from the biter";
    EXPECT_NEAR(wolf->position().z, 0, 1e-4f);
    EXPECT_EQ(rig->shake, 0) << "the shake has died away";
}

TEST_F(HitReactionTest, ASkinnedModelFlashesAndGetsItsTintBack) {
    // The renderer is added after the fixture has already run a frame, so the reaction cannot rely
    // on a list of renderers gathered at start.
    auto& skin = wolf->AddComponent<SkinnedMeshRenderer>();
    skin.tint = {0.9f, 0.8f, 0.7f, 1};
    Impact().Struck({-2, 0, 0});
    EXPECT_EQ(skin.tint, Impact().flashColor);
    Seconds(0.5f);
    EXPECT_EQ(skin.tint, (Color{0.9f, 0.8f, 0.7f, 1}));
}

// The second hit lands while the first still shows. Were it to save what it finds, it would take
// the dipped scale and the flash colour for the originals and restore those.
TEST_F(HitReactionTest, HitsInARowNeitherStackTheirDipsNorLoseTheColoursUnderTheFlash) {
    Impact().Struck({-2, 0, 0});
    Frames(1);
    Impact().Struck({-2, 0, 0});
    EXPECT_EQ(eng().time.timeScale, Impact().hitStopScale);
    Seconds(0.5f);
    EXPECT_EQ(eng().time.timeScale, 1.0f);
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(HitReactionTest, AScaleSetDuringTheDipIsKeptAndAStoppedGameIsNotDipped) {
    struct Case {
        const char* what;
        float before, setDuring, after;
    };
    const Case cases[] = {
        {"a pause during the dip stays paused", 1, 0, 0},
        {"a stopped game stays stopped", 0, -1, 0},
        {"a slowed game comes back to its own scale", 0.5f, -1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng().time.timeScale = c.before;
        Impact().Struck({-2, 0, 0});
        // A setDuring of -1 means the scale is left alone during the dip, since 0 is itself a real
        // value, the pause.
        if (c.setDuring >= 0) eng().time.timeScale = c.setDuring;
        Seconds(0.5f);
        EXPECT_EQ(eng().time.timeScale, c.after);
        EXPECT_FALSE(HitReaction::hitStopping());
    }
}

TEST_F(HitReactionTest, LeavingTheSceneMidDipGivesTheTimeScaleBack) {
    Impact().Struck({-2, 0, 0});
    // No frame runs after this, so the scale and the colour must be given back by the switching
    // off itself.
    wolf->SetActive(false);
    EXPECT_EQ(eng().time.timeScale, 1.0f);
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace fw
