/*
 * Checks scene loading, run-wide values and two interface controls on a live engine. The fixture
 * registers two small scenes whose builder functions create one object each. LoadSceneNow takes
 * effect within the call, LoadScene waits for the end of the frame, and the async form spreads the
 * load over frames, so tests run frames before checking the last two.
 */
#include "engine/Engine.h"
#include "engine/RunValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class Single : public Component {
public:
    // Static, so it outlives a test's engine. The handle tests false once its component is
    // destroyed, which lets the next one created claim it.
    static inline Handle<Single> instance;
    void OnCreated() override {
        if (!instance) instance = HandleTo<Single>();
    }
};

class SceneTest : public testing::EngineTest {
protected:
    SceneTest() {
        Single::instance = nullptr;
        // Registration order sets the scene index: "one" is 0 and "two" is 1.
        eng().RegisterScene("one", [](Engine& e) { e.CreateObject("one-object").AddComponent<Single>(); });
        eng().RegisterScene("two", [](Engine& e) { e.CreateObject("two-object"); });
    }
};

TEST_F(SceneTest, LoadReplacesEverythingButSurvivorsAtTheEndOfTheFrame) {
    eng().LoadSceneNow("one");
    Object& keep = eng().CreateObject("keeper");
    eng().CreateObject("keeper-child", &keep);
    eng().DontDestroyOnLoad(keep);
    ASSERT_TRUE(Single::instance);

    eng().LoadScene("two");
    EXPECT_NE(eng().Find("one-object"), nullptr);  // not before the frame ends
    Frames(1);
    EXPECT_EQ(eng().Find("one-object"), nullptr);
    EXPECT_NE(eng().Find("two-object"), nullptr);
    // Marking the parent is enough for its child to survive as well.
    EXPECT_NE(eng().Find("keeper-child"), nullptr);
    EXPECT_FALSE(Single::instance);
    EXPECT_EQ(eng().activeSceneName(), "two");
    EXPECT_EQ(eng().activeSceneIndex(), 1);
}

TEST_F(SceneTest, TheLastOfTwoRequestsInOneFrameWins) {
    eng().LoadSceneNow("two");
    eng().LoadScene("one");
    // Index 1 is "two", so the later request replaces the earlier one even though one gives a name
    // and the other an index.
    eng().LoadScene(1);
    Frames(1);
    EXPECT_EQ(eng().activeSceneName(), "two");
    EXPECT_EQ(eng().Find("one-object"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    eng().LoadSceneNow("one");
    eng().LoadScene("nowhere");
    eng().LoadScene(7);
    Frames(1);
    EXPECT_EQ(eng().activeSceneName(), "one");
    // One error for the unknown name and one for the index beyond the two registered scenes.
    EXPECT_EQ(Log::ErrorLines().size(), 2u);
}

TEST_F(SceneTest, AsyncLoadRisesToNinetyPercentThenCompletes) {
    eng().LoadSceneNow("one");
    auto op = eng().LoadSceneAsync("two");
    float last = 0;
    int frames = 0;
    // The frame limit turns a load that never completes into a failed check instead of an endless
    // loop.
    while (!op->isDone && frames < 20) {
        Frames(1);
        ++frames;
        if (!op->isDone) {
            EXPECT_GE(op->progress, last);
            EXPECT_LE(op->progress, 0.9f);
            last = op->progress;
        }
    }
    EXPECT_TRUE(op->isDone);
    // Updated only while the load is unfinished, so this is the last progress seen before
    // completion.
    EXPECT_FLOAT_EQ(last, 0.9f);
    EXPECT_EQ(eng().activeSceneName(), "two");
}

RunValue<int> runWide{7};

TEST_F(SceneTest, RunValuesResetToTheirInitialValue) {
    runWide = 3;
    // The value is not passed in; the reset reaches it although it is a separate global.
    ResetRunValues();
    EXPECT_EQ(runWide, 7);
}

class Target : public Component {
public:
    int hits = 0;
    int last = 0;
    void Hit() { ++hits; }
    void HitWith(int v) { last = v; }
};

TEST_F(SceneTest, TwoButtonsShareOneClickEventAndGoneTargetsAreSkipped) {
    auto& target = eng().CreateObject("target").AddComponent<Target>();
    auto& other = eng().CreateObject("other").AddComponent<Target>();
    auto& a = eng().CreateObject("a").AddComponent<Button>();
    auto& b = eng().CreateObject("b").AddComponent<Button>();
    // Both buttons now point at one event, so calls added through a afterwards also run when b is
    // tapped.
    b.onClick = a.onClick;
    a.onClick->AddCall(target, &Target::Hit);
    a.onClick->AddCall(other, &Target::HitWith, 5);
    int listened = 0;
    a.onClick->AddListener([&] { ++listened; });
    EXPECT_TRUE(b.Tap());
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(other.last, 5);
    EXPECT_EQ(listened, 1);

    // The event still holds a call to this component. The next tap must skip it and still reach
    // target.
    eng().Destroy(other.object());
    Frames(1);
    EXPECT_TRUE(a.Tap());
    EXPECT_EQ(target.hits, 2);

    b.interactable = false;
    // A refused tap returns false and leaves the event unfired, which is why the hits stay at 2 to
    // the end.
    EXPECT_FALSE(b.Tap());
    a.object().SetActive(false);
    EXPECT_FALSE(a.Tap());
    EXPECT_EQ(target.hits, 2);
}

TEST_F(SceneTest, SliderNotifiesOnlyWhenTheClampedValueChanges) {
    auto& s = eng().CreateObject("s").AddComponent<Slider>();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(0.5f);
    s.SetValue(0.5f);
    s.SetValue(3);
    s.SetValue(1);
    s.SetValueWithoutNotify(0.2f);
    s.SetValue(-1);
    // 0.5 notifies and its repeat does not; 3 clamps to 1 and notifies, so the following 1 is no
    // change. The silent 0.2 leaves no entry, and -1 clamps to 0.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0}));
}

}  // namespace
}  // namespace fw
