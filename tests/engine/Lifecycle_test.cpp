/*
 * Pins down the order in which the engine calls its components, and what still reaches them when
 * they are switched, added or destroyed in the middle of a frame. Most tests attach a Recorder,
 * step the engine with Frames and compare the shared journal with the full expected list, so an
 * extra call fails as surely as a missing one. The others cover lookups, handles, transforms,
 * fixed steps and the application's pause and quit messages. Destruction takes effect at the end
 * of a frame, so a test has to step one before it checks the result.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// Shared by every Recorder, so that calls to different objects keep their order relative to each
// other.
std::vector<std::string> journal;

// Writes every callback it receives into the journal as "<object>.<callback>".
class Recorder : public Component {
public:
    // Runs after the update is noted, so whatever it sets off appears in the journal behind that
    // update.
    std::function<void(Recorder&)> onUpdate;
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void Start() override { Note("start"); }
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    // Entries carry the object's name, not the component's, so two Recorders on one object write
    // the same text.
    void Note(const char* what) { journal.push_back(object().name + "." + what); }
};

class LifecycleTest : public testing::EngineTest {
protected:
    // The journal outlives each test, so it is emptied before the next one begins.
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, SceneLoadRunsCreatedAndEnabledPerObjectBeforeAnyStart) {
    eng().RegisterScene("s", [](Engine& e) {
        Object& a = e.CreateObject("a");
        a.AddComponent<Recorder>();
        Object& b = e.CreateObject("b", &a);
        b.AddComponent<Recorder>();
        Object& off = e.CreateObject("off");
        off.AddComponent<Recorder>();
        // Switched off while the scene is still being built, so this object must not appear in the
        // journal at all, not even as created.
        off.SetActive(false);
    });
    // Builds the scene and runs the created and enabled callbacks within the call; the starts wait
    // for the first frame.
    eng().LoadSceneNow("s");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled"}));
    journal.clear();
    // Each phase runs over all objects before the next begins: both starts, both updates, then
    // both late updates.
    Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ObjectBuiltInactiveIsCreatedWhenFirstActivated) {
    Object& o = eng().CreateObject("o");
    // Comes before AddComponent on purpose: a component added to an active object would be created
    // there and then.
    o.SetActive(false);
    o.AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.created", "o.enabled", "o.start", "o.update", "o.late"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    Object& o = eng().CreateObject("o");
    auto& r = o.AddComponent<Recorder>();
    // The component has already been created and enabled by now, so it is told that it is
    // disabled, but the start it has not had yet is held back.
    r.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.created", "o.enabled", "o.disabled"}));
    journal.clear();
    // Creation is not repeated: the second enabling brings just the enabled call, then the start
    // that was owed.
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o.enabled", "o.start", "o.update", "o.late"}));
}

TEST_F(LifecycleTest, DeactivatingDuringUpdateStopsLaterCallbacksThatFrame) {
    Object& a = eng().CreateObject("a");
    Object& b = eng().CreateObject("b");
    // a updates before b, so b is switched off while its own update is still ahead in the same
    // pass. It gets the disabled call at once, and neither an update nor a late update.
    a.AddComponent<Recorder>().onUpdate = [&b](Recorder&) { b.SetActive(false); };
    b.AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled",
                                                 "a.start", "b.start", "a.update", "b.disabled", "a.late"}));
}

// The engine keeps only enabled, started components in its per-frame lists; one switched on or off in
// the middle of a pass must be called exactly as a walk over every component would call it.
TEST_F(LifecycleTest, SwitchingDuringUpdateReachesOnlyThoseStillAheadThatFrame) {
    Object& a = eng().CreateObject("a");
    Object& b = eng().CreateObject("b");
    Object& c = eng().CreateObject("c");
    Recorder& ra = a.AddComponent<Recorder>();
    Recorder& rb = b.AddComponent<Recorder>();
    Recorder& rc = c.AddComponent<Recorder>();
    // A whole frame first, so that all three have started and no start appears in the journal
    // below.
    Frames(1);
    // Taken out before the journal is cleared, so that a's update can bring b back.
    rb.SetEnabled(false);
    journal.clear();
    ra.onUpdate = [&](Recorder&) { rb.SetEnabled(true); };          // ahead: updates this frame
    rb.onUpdate = [&](Recorder& self) { self.SetEnabled(false); };  // itself: the pass goes on
    rc.onUpdate = [&](Recorder&) {
        // Off and on again within c's update: a gets no second update this frame, but it is
        // enabled when the late pass comes and so takes part in that.
        ra.SetEnabled(false);
        ra.SetEnabled(true);  // behind: waits for the next frame
    };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.enabled", "b.update", "b.disabled",
                                                 "c.update", "a.disabled", "a.enabled", "a.late", "c.late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    Object& a = eng().CreateObject("a");
    bool added = false;
    a.AddComponent<Recorder>().onUpdate = [&](Recorder& self) {
        // The callback runs again in the second frame; without the flag it would add another
        // component there.
        if (added) return;
        added = true;
        self.object().AddComponent<Recorder>();
    };
    // In the first frame the newcomer is created, enabled and started but not updated, and it
    // joins the late update. In the second frame both components update, hence the pairs of equal
    // entries.
    Frames(2);
    // The newcomer starts before the late update of the frame that added it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled", "a.start", "a.update", "a.created",
                                                 "a.enabled", "a.start", "a.late", "a.late", "a.update",
                                                 "a.update", "a.late", "a.late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Object& a = eng().CreateObject("a");
    auto& r = a.AddComponent<Recorder>();
    Handle<Recorder> h = r.HandleTo<Recorder>();
    ObjectHandle oh = a.GetHandle();
    // The object destroys itself from its own update and still gets its late update; the disabled
    // and destroyed calls follow at the end of the frame.
    r.onUpdate = [](Recorder& self) { self.engine().Destroy(self.object()); };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled", "a.start", "a.update", "a.late",
                                                 "a.disabled", "a.destroyed"}));
    // The component is gone here, so the reference r must no longer be used; the handles can still
    // be asked.
    EXPECT_FALSE(h);
    EXPECT_FALSE(oh);
    EXPECT_EQ(eng().Find("a"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    Object& a = eng().CreateObject("a");
    ObjectHandle h = a.GetHandle();
    // The wait counts game time, not frames.
    eng().Destroy(a, 1.0f);
    Frames(30);
    EXPECT_TRUE(h);
    eng().time.timeScale = 0;
    // These 120 frames at scale zero add nothing to the wait, so the 31 after them have to finish
    // what the first 30 began.
    Frames(120);
    EXPECT_TRUE(h);
    eng().time.timeScale = 1;
    Frames(31);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, FindsByNameAndTagAndComponentsAcrossTheHierarchy) {
    Object& root = eng().CreateObject("root");
    Object& child = eng().CreateObject("child", &root);
    child.tag = "Player";
    auto& r = child.AddComponent<Recorder>();
    EXPECT_EQ(eng().FindWithTag("Player"), &child);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(root.GetChild(0), &child);
    // An index past the last child gives null, so children can be walked until one is missing.
    EXPECT_EQ(root.GetChild(1), nullptr);
    // An inactive object drops out of the searches by tag, name and component; the last two find
    // it again when asked with true.
    child.SetActive(false);
    EXPECT_EQ(eng().FindWithTag("Player"), nullptr);
    EXPECT_EQ(eng().Find("child"), nullptr);
    EXPECT_EQ(eng().Find("child", true), &child);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
}

// A lookup held for later reads empty once its component is destroyed, and then finds the one that took
// its place rather than keeping a dangling pointer.
TEST_F(LifecycleTest, ACachedLookupFollowsItsComponentBeingReplaced) {
    class User : public Component {};
    Object& o = eng().CreateObject("o");
    const User& user = o.AddComponent<User>();
    Handle<Recorder> held;
    // The first lookup finds no Recorder and leaves the handle empty, so the next call searches
    // again and finds the one added since.
    EXPECT_EQ(user.CachedComponent(held), nullptr);
    auto& first = o.AddComponent<Recorder>();
    EXPECT_EQ(user.CachedComponent(held), &first);
    eng().Destroy(first);
    // Until this frame ends the destroyed component is still there and the handle would still give
    // it.
    Frames(1);
    EXPECT_FALSE(held);
    auto& second = o.AddComponent<Recorder>();
    EXPECT_EQ(user.CachedComponent(held), &second);
    eng().Destroy(second);
    Frames(1);
    EXPECT_EQ(user.CachedComponent(held), nullptr);
}

TEST_F(LifecycleTest, WorldTransformFollowsTheParent) {
    Object& root = eng().CreateObject("root");
    root.localPosition = {10, 0, 0};
    // A quarter turn about y carries the child's offset of 1 along z onto x, so it ends up at 10 +
    // 1 = 11, with z at 0.
    root.localRotation = Quat::Euler(0, 90, 0);
    Object& child = eng().CreateObject("child", &root);
    child.localPosition = {0, 0, 1};
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The position given is in world space, so the parent's offset and turn have to be undone for
    // the child to read back as the origin.
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().z, 0, 1e-5);
}

// Throws from Update to show that one failing component does not end the frame for the others.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    eng().CreateObject("bad").AddComponent<Thrower>();
    eng().CreateObject("good").AddComponent<Recorder>();
    Frames(1);
    EXPECT_FALSE(Log::ErrorLines().empty());
    // The bad object was created first and throws in the update pass, so the good one's late
    // update proves that the frame went on to its later phases.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.late"), journal.end());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedStep() override { ++steps; }
    };
    auto& c = eng().CreateObject("c").AddComponent<Counter>();
    // One frame of 0.1 s gives five steps, so a step is 0.02 s long, and a single frame may hold
    // several.
    Frames(1, 0.1f);
    EXPECT_EQ(c.steps, 5);
    eng().time.timeScale = 0;
    Frames(10, 0.1f);
    EXPECT_EQ(c.steps, 5);
    eng().time.timeScale = 1;
    Frames(3, 1.0f / 60);  // 0.05 s: two steps, with 0.01 carried over
    // Five steps from before plus two: the third would need 0.06 s and waits for more time.
    EXPECT_EQ(c.steps, 7);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Keeps its own list, not the shared journal, so each listener can be checked alone.
class PauseListener : public Component {
public:
    std::vector<std::string> got;
    void OnApplicationPause(bool paused) override { got.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
};

TEST_F(LifecycleTest, PauseAndQuitReachOnlyComponentsOfActiveObjects) {
    auto& on = eng().CreateObject("on").AddComponent<PauseListener>();
    Object& offObject = eng().CreateObject("off");
    auto& off = offObject.AddComponent<PauseListener>();
    // Switched off after the component was added, so it has been created and is known to the
    // engine, and still must hear nothing.
    offObject.SetActive(false);
    eng().SendApplicationPause(true);
    eng().SendApplicationPause(false);
    eng().SendApplicationQuit();
    EXPECT_EQ(on.got, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off.got.empty());
}

// The engine's list of every component leaves holes for the destroyed and compacts once most of it
// is holes; whoever survives a compaction, or was added after it, must still be reached, in order.
TEST_F(LifecycleTest, QuitReachesSurvivorsInOrderAcrossDestructions) {
    std::vector<std::string> order;
    // Overrides the quit message to write its object's name into one common list, which shows the
    // order between objects.
    struct Named : PauseListener {
        std::vector<std::string>* order = nullptr;
        void OnApplicationQuit() override { order->push_back(object().name); }
    };
    std::vector<ObjectHandle> doomed;
    auto add = [&](const std::string& name) -> Object& {
        Object& o = eng().CreateObject(name);
        o.AddComponent<Named>().order = &order;
        return o;
    };
    add("first");
    // The ten to be destroyed stand between the two survivors. With the spare, 11 of 13 components
    // go, enough to make most of the list holes.
    for (int i = 0; i < 10; ++i) doomed.push_back(add("doomed" + std::to_string(i)).GetHandle());
    Object& middle = add("middle");
    // A second component on the same object: were it still reached, the name middle would appear
    // twice.
    auto& spare = middle.AddComponent<Named>();
    spare.order = &order;
    Frames(1);
    eng().Destroy(spare);  // one component alone, before the compaction
    // Get still gives the object, because nothing is destroyed before the frame below ends.
    for (auto& h : doomed) eng().Destroy(*h.Get());
    Frames(1);
    // Added after the destructions, so it must come behind the survivors.
    add("last");
    eng().SendApplicationQuit();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "middle", "last"}));
    order.clear();
    eng().Destroy(middle);  // its slot moved in the compaction; a stale one would leave it listed, freed
    Frames(1);
    eng().SendApplicationQuit();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
}

}  // namespace
}  // namespace fw
