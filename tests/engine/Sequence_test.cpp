/*
 * Checks when sequences started on a component wait, resume and end. The coroutines of Timed write
 * a line to its log after their waits, and Update and LateUpdate write there too, so the log shows
 * the order of events within a frame. The tests start sequences, let engine time pass with Seconds
 * or Frames, then read the log or ask a SequenceHandle whether its sequence is done.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

class Timed : public Component {
public:
    std::vector<std::string> log;
    Sequence Scaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled");
    }
    Sequence Real(float s) {
        co_await WaitRealtime{s};
        log.push_back("real");
    }
    // Writes one line per frame waited, so n = 0 ends without a wait. The tests' bare Frames(n) is
    // another function, which runs the engine.
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            log.push_back("frame");
        }
    }
    Sequence AtEnd() {
        co_await EndOfFrame{};
        log.push_back("end");
    }
    // Awaits the handle of a second sequence started on the same component, so "outer" can only
    // follow the end of Scaled.
    Sequence Outer() {
        co_await StartSequence(Scaled(0.5f));
        log.push_back("outer");
    }
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }
};

class SequenceTest : public testing::EngineTest {
protected:
    // Built anew with the fixture, so every test begins with an empty log.
    Timed& timed = eng().CreateObject("t").AddComponent<Timed>();
    int Count(const std::string& what) {
        return static_cast<int>(std::count(timed.log.begin(), timed.log.end(), what));
    }
};

TEST_F(SequenceTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
    // Set before the starts, so the scaled wait gets none of the 2 s that follow while the real
    // wait uses up its 1 s.
    eng().time.timeScale = 0;
    timed.StartSequence(timed.Scaled(1));
    timed.StartSequence(timed.Real(1));
    Seconds(2);
    EXPECT_EQ(Count("real"), 1);
    EXPECT_EQ(Count("scaled"), 0);
    eng().time.timeScale = 1;
    // The scaled second is still whole here. It takes 60 default frames, so 59 must leave it one
    // short.
    Frames(59);
    EXPECT_EQ(Count("scaled"), 0);
    Frames(1);
    EXPECT_EQ(Count("scaled"), 1);
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesButDisablingTheComponentDoesNot) {
    SequenceHandle a = timed.StartSequence(timed.Scaled(0.5f));
    timed.SetEnabled(false);
    Seconds(0.6f);
    EXPECT_EQ(Count("scaled"), 1);
    EXPECT_TRUE(a.IsDone());

    SequenceHandle b = timed.StartSequence(timed.Scaled(0.5f));
    // Ends the sequence within the call: IsDone is read with no frame run in between.
    timed.object().SetActive(false);
    EXPECT_TRUE(b.IsDone());
    timed.object().SetActive(true);
    Seconds(1);
    // The count is still the 1 from the first sequence, so reactivating the object does not revive
    // the second.
    EXPECT_EQ(Count("scaled"), 1);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothing) {
    timed.object().SetActive(false);
    EXPECT_FALSE(timed.StartSequence(timed.Scaled(0)).IsValid());
}

TEST_F(SequenceTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Frames(1);
    timed.log.clear();
    timed.StartSequence(timed.AtEnd());
    timed.StartSequence(timed.Frames(1));
    Frames(1);
    // AtEnd was started first yet writes last: the kind of wait decides the place in the frame,
    // not the order of starting.
    EXPECT_EQ(timed.log, (std::vector<std::string>{"update", "frame", "late", "end"}));
}

TEST_F(SequenceTest, AFrameWaitNeverResumesInTheFrameThatStartedIt) {
    struct Starter : Component {
        Timed* t = nullptr;
        void Update() override {
            if (!started) t->StartSequence(t->Frames(2));
            started = true;
        }
        // Limits Update to a single start. Without it the later frames would start more sequences
        // and the count would pass 2.
        bool started = false;
    };
    eng().CreateObject("s").AddComponent<Starter>().t = &timed;
    Frames(1);
    EXPECT_EQ(Count("frame"), 0);
    Frames(2);
    EXPECT_EQ(Count("frame"), 2);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesWhenItEnds) {
    timed.StartSequence(timed.Outer());
    Seconds(0.45f);
    EXPECT_TRUE(timed.log.end() == std::find(timed.log.begin(), timed.log.end(), "outer"));
    Seconds(0.1f);
    auto scaled = std::find(timed.log.begin(), timed.log.end(), "scaled");
    ASSERT_NE(scaled, timed.log.end());
    // Update and LateUpdate write to the same log, so two neighbouring lines mean Outer went on in
    // the very frame Scaled ended, with neither call in between.
    EXPECT_EQ(*(scaled + 1), "outer");
}

TEST_F(SequenceTest, SequencesAwaitingOneGoOnInTheOrderTheyStarted) {
    SequenceHandle awaited = timed.StartSequence(timed.Scaled(0.5f));
    // The captures live in this closure and not in the coroutine's frame, so it must stay a named
    // local that outlives both sequences. The parameters are copied into the frame.
    auto waiter = [&](const char* name, bool late) -> Sequence {
        if (late) co_await NextFrame{};  // awaits after the second one did
        co_await awaited;
        timed.log.push_back(name);
    };
    timed.StartSequence(waiter("first", true));
    timed.StartSequence(waiter("second", false));
    Seconds(1);
    std::vector<std::string> order;
    for (auto& line : timed.log)
        if (line == "first" || line == "second") order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SequenceTest, StopAllSequencesAndInvoke) {
    bool called = false;
    timed.Invoke([&] { called = true; }, 0.1f);
    timed.StartSequence(timed.Scaled(0.1f));
    // Cancels the pending Invoke as well as the sequence. The second Invoke below shows that later
    // calls still work.
    timed.StopAllSequences();
    Seconds(0.5f);
    EXPECT_FALSE(called);
    timed.Invoke([&] { called = true; }, 0.1f);
    Seconds(0.12f);
    EXPECT_TRUE(called);
}

TEST_F(SequenceTest, WaitUntilGoesOnAtOnceWhenTheConditionHoldsAndOtherwiseInTheFrameAfter) {
    // Keeps a log of its own, free of update lines, so whole logs can be compared.
    struct Waiter : Component {
        bool flag = false;
        std::vector<std::string> log;
        Sequence Wait() {
            log.push_back("before");
            co_await WaitUntil{[this] { return flag; }};
            log.push_back("after");
        }
    };
    auto& w = eng().CreateObject("w").AddComponent<Waiter>();
    w.flag = true;
    w.StartSequence(w.Wait());
    // No frame has run yet: StartSequence itself ran the body through the wait to its end.
    EXPECT_EQ(w.log, (std::vector<std::string>{"before", "after"}));

    w.flag = false;
    w.log.clear();
    SequenceHandle h = w.StartSequence(w.Wait());
    Frames(3);
    EXPECT_EQ(w.log, std::vector<std::string>{"before"});
    w.flag = true;
    Frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    SequenceHandle h = timed.StartSequence(timed.Scaled(0.1f));
    eng().Destroy(timed.object());
    Frames(1);
    EXPECT_TRUE(h.IsDone());
    Seconds(0.5f);  // must not touch the freed component
}

}  // namespace
}  // namespace fw
