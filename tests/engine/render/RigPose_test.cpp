#include "engine/render/RigPose.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// Two bones: a root at the origin and a 1 m arm along +x that a clip "swing" turns 90 degrees about z
// over one second; "lift" moves the root up 1 m. One vertex sits at the arm's tip, skinned to the arm.
std::shared_ptr<Rig> TwoBoneRig() {
    auto rig = std::make_shared<Rig>();
    rig->skeleton.bones = {{"root", -1, {}, {}, {1, 1, 1}, {}}, {"arm", 0, {1, 0, 0}, {}, {1, 1, 1}, {}}};
    BindRestPose(rig->skeleton);
    ClipData swing{
        "swing", 1, false, {{1, {{0, {1, 0, 0}, {}}, {1, {1, 0, 0}, Quat::AngleAxis(90, {0, 0, 1})}}}}};
    ClipData lift{"lift", 1, true, {{0, {{0, {}, {}}, {0.5f, {0, 1, 0}, {}}, {1, {}, {}}}}}};
    rig->clips = {swing, lift};
    return rig;
}

MeshVertex TipVertex() {
    MeshVertex v;
    v.position = {2, 0, 0};
    v.joints = {1, 0, 0, 0};
    v.weights = {1, 0, 0, 0};
    return v;
}

Vec3 TipAt(const Rig& rig, const LocalPose& pose) {
    return SkinnedPosition(TipVertex(), Palette(rig.skeleton, WorldMatrices(rig.skeleton, pose)));
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(RigPose, VertexFollowsItsBoneThroughTheClip) {
    auto rig = TwoBoneRig();
    LocalPose pose = RestPose(rig->skeleton);
    ExpectNear(TipAt(*rig, pose), {2, 0, 0}, "rest pose leaves the mesh as made");
    SampleClip(*rig->Clip("swing"), 1, pose);
    ExpectNear(TipAt(*rig, pose), {1, 1, 0}, "arm turned up about its joint");
    SampleClip(*rig->Clip("swing"), 0.5f, pose);
    const Vec3 half = TipAt(*rig, pose);
    EXPECT_NEAR(Distance(half, {1, 0, 0}), 1, 1e-4f) << "halfway stays on the arm's circle";
}

TEST(RigPose, LoopingClipsWrapAndOthersHoldTheirEnds) {
    auto rig = TwoBoneRig();
    struct Case {
        const char* clip;
        float time;
        Vec3 tip;
    };
    const Case cases[] = {
        {"swing", 3, {1, 1, 0}},        // past the end: the last key holds
        {"swing", -1, {2, 0, 0}},       // before the start: the first key
        {"lift", 1.5f, {2, 1, 0}},      // wraps to 0.5 s
        {"lift", 2.25f, {2, 0.5f, 0}},  // wraps to 0.25 s, halfway up
    };
    for (const Case& c : cases) {
        LocalPose pose = RestPose(rig->skeleton);
        SampleClip(*rig->Clip(c.clip), c.time, pose);
        ExpectNear(TipAt(*rig, pose), c.tip, c.clip);
    }
}

TEST(RigPose, BlendWeighsPosesAndFillsWhatIsLeftWithTheRestPose) {
    auto rig = TwoBoneRig();
    LocalPose lifted = RestPose(rig->skeleton);
    SampleClip(*rig->Clip("lift"), 0.5f, lifted);
    struct Case {
        float weight;
        float extra;  // a second copy of the rest pose
        float y;
    };
    const Case cases[] = {{1, 0, 1}, {0.25f, 0, 0.25f}, {2, 2, 0.5f}, {0, 0, 0}};
    for (const Case& c : cases) {
        PoseBlend blend(rig->skeleton);
        blend.Add(lifted, c.weight);
        blend.Add(RestPose(rig->skeleton), c.extra);
        EXPECT_NEAR(TipAt(*rig, blend.Finish()).y, c.y, 1e-4f) << c.weight << " + " << c.extra;
    }
}

class AnimatorTest : public testing::EngineTest {
protected:
    AnimatorTest() {
        anim.AddClip("swing", 1);
        anim.AddClip("lift", 1, true);
        renderer.rig = TwoBoneRig();
    }
    Object& body = eng().CreateObject("body");
    Animation& anim = body.AddComponent<Animation>();
    SkinnedMeshRenderer& renderer = body.AddComponent<SkinnedMeshRenderer>();
    Animator& animator = body.AddComponent<Animator>();
    Vec3 Tip() const { return SkinnedPosition(TipVertex(), renderer.palette); }
    // Frames as a renderer draws them: each one posed.
    void Drawn(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1, 1.0f / 60);
            animator.Evaluate();
        }
    }
};

TEST_F(AnimatorTest, PosesFromTheClipPlayerAfterItsLatePhase) {
    anim.Play("swing");
    Frames(30, 1.0f / 60);
    eng().Present();
    ASSERT_EQ(renderer.palette.size(), 2u);
    EXPECT_NEAR(Distance(Tip(), {1, 0, 0}), 1, 1e-4f);
    EXPECT_GT(Tip().y, 0.6f) << "half a second in: the arm is half raised";
    EXPECT_LT(Tip().y, 0.8f);

    anim.CrossFade("lift", 0.5f);
    Frames(15, 1.0f / 60);  // a quarter second into the fade
    eng().Present();
    EXPECT_GT(anim.State("swing")->weight, 0.4f);
    EXPECT_TRUE(anim.IsPlaying("lift"));
}

// The present stage runs the looks' hooks, which are game code: one that throws is reported and the
// others still pose; a disabled animator is left alone.
TEST_F(AnimatorTest, PresentPosesTheEnabledAnimatorsWhateverALookThrows) {
    Object& other = eng().CreateObject("other");
    other.AddComponent<Animation>().AddClip("swing", 1);
    other.AddComponent<SkinnedMeshRenderer>().rig = TwoBoneRig();
    Animator& faulty = other.AddComponent<Animator>();
    faulty.beforePose = [](Animator&) { throw std::runtime_error("look failed"); };
    Object& off = eng().CreateObject("off");
    off.AddComponent<SkinnedMeshRenderer>().rig = TwoBoneRig();
    off.AddComponent<Animator>().SetEnabled(false);
    anim.Play("swing");
    Frames(1, 1.0f / 60);
    Log::Clear();
    eng().Present();
    EXPECT_EQ(renderer.palette.size(), 2u);
    EXPECT_TRUE(off.GetComponent<SkinnedMeshRenderer>()->palette.empty());
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("other: Present threw: look failed"), std::string::npos);
}

TEST_F(AnimatorTest, LeftoverWeightGoesToTheIdleClipAndOverlaysBlendOnTop) {
    animator.idleClip = "lift";
    Drawn(31);
    EXPECT_NEAR(Tip().y, 1, 1e-3f) << "nothing plays: the idle clip, half a second in";

    animator.PlayOverlay("swing", 1, 0);
    Drawn(45);  // the overlay starts at the first of these: 44 frames in
    EXPECT_NEAR(Tip().y, 0.5f + std::sin(66 * kDeg2Rad), 1e-3f)
        << "the overlay turns the arm up on the idle's lifted root";
    Drawn(30);
    EXPECT_FALSE(animator.OverlayPlaying("swing")) << "a clip that does not loop ends its overlay";
}

TEST_F(AnimatorTest, TheGroundSpeedPicksTheGaitWhicheverGaitTheClipPlayerPlays) {
    // "swing" walks from 0.25 m/s, "lift" runs from 3 m/s, each matching the ground at 1 m/s.
    animator.gaits = {{"swing", 0.25f, 1}, {"lift", 3, 1}};
    anim.Play("lift");
    struct Case {
        float speed;
        bool swung;  // the arm is turned in: the walk shows
    };
    for (const Case& c : {Case{1, true}, Case{5, false}}) {
        for (int f = 0; f < 40; ++f) {
            body.Translate({c.speed / 60, 0, 0});
            Frames(1, 1.0f / 60);
            animator.Evaluate();
        }
        EXPECT_EQ(Tip().x < 1.9f, c.swung) << c.speed << " m/s: tip at x " << Tip().x;
    }
}

}  // namespace
}  // namespace fw
