/*
 * Strikes the wolf or a deer through Struck, checks the effects that appear at once, then runs
 * time on and checks that they have gone. Two things are borrowed during a hit and must be given
 * back: the colour of the struck body and the engine's single time scale. The tests cover a plain
 * hit, overlapping hits, a scale changed from elsewhere and a body switched off midway.
 */
#include "wildlife/HitReaction.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Haptics.h"
#include "engine/OrbitCameraRig.h"
#include "engine/ShapeRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "hunt/ScreenIndicators.h"
#include "settings/Vibrationscript.h"
#include "wildlife/HuntRig.h"

namespace fw {
namespace {

// Adds a following camera rig and a grey body to the wolf, and puts it at the origin so that a
// shove can be read straight from its position.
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
    // The biter is 2 m away on the negative x side, so the shove points along positive x and z has
    // to stay 0.
    Impact().Struck({-2, 0, 0});  // bitten from the west
    EXPECT_EQ(body->color, Impact().flashColor);
    EXPECT_EQ(eng().time.timeScale, Impact().hitStopScale);
    EXPECT_GT(rig->shake, 0);
    EXPECT_EQ(wolf->GetComponent<AudioSource>()->lastOneShot()->name, "yelp_wolf") << "the wolf's own";

    Seconds(0.5f);
    EXPECT_EQ(eng().time.timeScale, 1.0f) << "restored exactly";
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NEAR(wolf->position().x, Impact().knockback, 1e-4f) << "shoved straight away from the biter";
    EXPECT_NEAR(wolf->position().z, 0, 1e-4f);
    EXPECT_EQ(rig->shake, 0) << "the shake has died away";
}

TEST_F(HitReactionTest, ASkinnedModelFlashesAndGetsItsTintBack) {
    auto& skin = wolf->AddComponent<SkinnedMeshRenderer>();
    skin.tint = {0.9f, 0.8f, 0.7f, 1};
    Impact().Struck({-2, 0, 0});
    // Checked with no frame run in between: the flash is set inside Struck itself.
    EXPECT_EQ(skin.tint, Impact().flashColor);
    Seconds(0.5f);
    EXPECT_EQ(skin.tint, (Color{0.9f, 0.8f, 0.7f, 1}));
}

TEST_F(HitReactionTest, HitsInARowNeitherStackTheirDipsNorLoseTheColoursUnderTheFlash) {
    Impact().Struck({-2, 0, 0});
    Frames(1);
    // The second hit lands while the body still shows the flash colour and time is still dipped.
    // If it saved those as the values to return to, the wolf would stay flash-coloured and the
    // game slow.
    Impact().Struck({-2, 0, 0});
    EXPECT_EQ(eng().time.timeScale, Impact().hitStopScale);
    Seconds(0.5f);
    EXPECT_EQ(eng().time.timeScale, 1.0f);
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(HitReactionTest, AScaleSetDuringTheDipIsKeptAndAStoppedGameIsNotDipped) {
    struct Case {
        const char* what;
        // A negative setDuring means that nothing touches the scale during the dip, since 0 is
        // itself a value to test.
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
        if (c.setDuring >= 0) eng().time.timeScale = c.setDuring;
        Seconds(0.5f);
        EXPECT_EQ(eng().time.timeScale, c.after);
        // Even with the scale left at 0 the dip must count as over, or it would still be pending
        // when the next case strikes.
        EXPECT_FALSE(HitReaction::hitStopping());
    }
}

TEST_F(HitReactionTest, LeavingTheSceneMidDipGivesTheTimeScaleBack) {
    Impact().Struck({-2, 0, 0});
    // No frame runs after this, so switching the object off must itself restore the scale and the
    // colour.
    wolf->SetActive(false);
    EXPECT_EQ(eng().time.timeScale, 1.0f);
    EXPECT_EQ(body->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// What each kind of landed bite does beyond the flash: a bite on an animal its sound and a short stop, the
// killing one a sting and a longer slow-down, one taken by the wolf a yelp, a pulse and an arrow on the
// screen's edge toward the biter.
TEST_F(HitReactionTest, AKillIsABeatOfItsOwnAndABiteTakenPointsAtTheBiter) {
    // The test keeps its own pointer to the haptics it hands to the engine, so it can read and
    // reset the pulse count.
    auto haptics = std::make_shared<CountingHaptics>();
    eng().services.haptics = haptics;
    Vibrationscript::vibrationStatus = "true";
    rig->object().AddComponent<Camera>();
    auto& pointers = eng().CreateObject("Indicators").AddComponent<ScreenIndicators>();
    pointers.view = rig->object().GetHandle();
    AiBehaviour& deer = Animal({}, {5, 0, 0});
    Frames(1);
    struct Case {
        const char* what;
        HitReaction* body;
        bool kill;
        const char* lastSound;
        float scale;
        bool stillSlowAfterAFifth;
        int pulses;
        bool warns;
    } cases[] = {
        {"a bite on the deer", deer.GetComponent<HitReaction>(), false, "BiteHit", 0.05f, false, 0, false},
        {"the killing bite", deer.GetComponent<HitReaction>(), true, "kill_sting", 0.3f, true, 0, false},
        {"a bite taken", &Impact(), false, "yelp_wolf", 0.05f, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        haptics->ResetCount();
        c.body->Struck(c.body->object().position() + Vec3{-2, 0, 0}, !c.kill, c.kill);
        EXPECT_EQ(c.body->GetComponent<AudioSource>()->lastOneShot()->name, c.lastSound);
        EXPECT_NEAR(eng().time.timeScale, c.scale, 1e-5f);
        EXPECT_EQ(haptics->heavyImpacts(), c.pulses);
        // The indicators are read after a frame, unlike the sound, scale and pulse, which are
        // checked straight after the strike.
        Frames(1);
        bool warned = false;
        for (const auto& s : pointers.shown()) warned |= s.warning;
        EXPECT_EQ(warned, c.warns);
        for (int i = 0; i < 12; ++i) Frames(1);  // a fifth of a second
        // Separates the two stops: the 0.05 dip has ended by now, while the killing bite's 0.3 is
        // still holding.
        EXPECT_EQ(eng().time.timeScale < 1, c.stillSlowAfterAFifth);
        // Lets the longer slow-down run out too, so the next case starts from a scale of 1.
        Seconds(2);
        EXPECT_EQ(eng().time.timeScale, 1.0f);
    }
}

}  // namespace
}  // namespace fw
