/*
 * Checks trigger callbacks, overlap tests and ray casts on small scenes stepped by hand. Body puts
 * a TriggerLog and a collider on a new object, FixedStep advances the engine by one physics step,
 * and the callbacks that step makes write lines into the shared journal, which the tests compare
 * whole. A moved object therefore shows in the journal after the next step, not at once. The
 * overlap table needs no engine and calls the shape functions directly.
 */
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// Lines stay in the order the callbacks ran, and the tests compare that order too.
std::vector<std::string> journal;

// Writes "<object> enter|exit <other's tag>" for every trigger callback its object receives.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(object().name + " enter " + other.tag());
    }
    void OnTriggerExit(Collider& other) override {
        journal.push_back(object().name + " exit " + other.tag());
    }
};

class PhysicsTest : public testing::EngineTest {
protected:
    // The journal outlives each test's fixture, so without this, lines from one test would turn up
    // in the next.
    PhysicsTest() { journal.clear(); }

    // Tag, position and trigger flag are all set before the first step runs, so that step already
    // sees the finished object.
    template <class C>
    C& Body(const std::string& name, const std::string& tag, Vec3 at, bool trigger) {
        Object& o = eng().CreateObject(name);
        o.tag = tag;
        o.localPosition = at;
        o.AddComponent<TriggerLog>();
        C& c = o.AddComponent<C>();
        c.isTrigger = trigger;
        return c;
    }
    void FixedStep() { Frames(1, 0.02f); }
};

TEST_F(PhysicsTest, TriggerReportsEnterOnceAndExitWhenApartToBothObjects) {
    auto& zone = Body<SphereCollider>("zone", "Zone", {0, 0, 0}, true);
    auto& wolf = Body<CapsuleCollider>("wolf", "Animal", {5, 0, 0}, false);
    FixedStep();
    EXPECT_TRUE(journal.empty());

    wolf.object().localPosition = {0.8f, 0, 0};
    Frames(1, 0.01f);  // no fixed step yet: nothing reported
    EXPECT_TRUE(journal.empty());
    // The two 0.01 s frames add up to one 0.02 s step, so the move is noticed now. The trigger's
    // object is told first, then the wolf, each with the other's tag.
    Frames(1, 0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter Animal", "wolf enter Zone"}));

    journal.clear();
    FixedStep();
    FixedStep();
    EXPECT_TRUE(journal.empty()) << "staying inside reports nothing";

    wolf.object().localPosition = {3, 0, 0};
    FixedStep();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit Animal", "wolf exit Zone"}));
    (void)zone;
}

TEST_F(PhysicsTest, TriggerReEnabledWhileOverlappingReportsEnterAgainWithoutExit) {
    auto& bite = Body<SphereCollider>("bite", "Untagged", {0, 0, 0}, true);
    Body<CapsuleCollider>("deer", "Enemy", {0.5f, 0, 0}, false);
    FixedStep();
    journal.clear();

    bite.SetEnabled(false);
    FixedStep();
    EXPECT_TRUE(journal.empty()) << "disabling forgets the contact without an exit";
    bite.SetEnabled(true);
    FixedStep();
    EXPECT_EQ(journal, (std::vector<std::string>{"bite enter Enemy", "deer enter Untagged"}));

    journal.clear();
    // No step runs between the two calls, so the contact has to be dropped at the switch-off
    // itself. If it were only looked for at the next step, the pair would seem to have stayed and
    // nothing would be reported.
    bite.object().SetActive(false);
    bite.object().SetActive(true);  // within one frame: still a fresh contact
    FixedStep();
    EXPECT_EQ(journal, (std::vector<std::string>{"bite enter Enemy", "deer enter Untagged"}));
}

TEST_F(PhysicsTest, RemovingAColliderForgetsItsContactsAndNoOthers) {
    SphereCollider& a = Body<SphereCollider>("a", "A", {0, 0, 0}, true);
    // Default spheres have a radius of 0.5, so b and c, 1.0 apart, just touch. The three contacts
    // expected below count that touch as well as the two pairs with a.
    Body<SphereCollider>("b", "B", {0.5f, 0, 0}, true);
    Body<SphereCollider>("c", "C", {-0.5f, 0, 0}, true);
    PhysicsWorld& world = PhysicsWorld::Of(eng());
    FixedStep();
    EXPECT_EQ(world.contactCount(), 3u);
    a.SetEnabled(false);
    // Read without a step in between: the counts must change as soon as the collider is disabled.
    EXPECT_EQ(world.contactCount(), 1u) << "b with c stays";
    EXPECT_EQ(world.colliderCount(), 2u);
    journal.clear();
    FixedStep();
    EXPECT_TRUE(journal.empty()) << "no exit for the forgotten pairs, no new enter for the kept one";
    a.SetEnabled(true);
    FixedStep();
    EXPECT_EQ(world.contactCount(), 3u);
    EXPECT_EQ(world.colliderCount(), 3u);
}

TEST_F(PhysicsTest, PairsNeedATriggerAndTwoObjects) {
    Body<SphereCollider>("a", "A", {0, 0, 0}, false);
    Body<SphereCollider>("b", "B", {0.2f, 0, 0}, false);
    Object& both = eng().CreateObject("both");
    both.AddComponent<TriggerLog>();
    // This trigger and the solid sphere below overlap completely but share an object, so they make
    // no pair. The distance of 20 keeps them clear of a and b, which overlap without a trigger.
    both.AddComponent<SphereCollider>().isTrigger = true;
    both.AddComponent<SphereCollider>();
    both.localPosition = {20, 0, 0};
    FixedStep();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, ColliderEventsReachAWatcherOnAnotherObject) {
    auto& volume = Body<SphereCollider>("volume", "Untagged", {0, 0, 0}, true);
    Body<CapsuleCollider>("wolf", "Animal", {0, 0, 0}, false);
    std::vector<std::string> seen;
    volume.onTriggerEnter.AddListener([&](Collider& other) { seen.push_back(other.tag()); });
    FixedStep();
    EXPECT_EQ(seen, (std::vector<std::string>{"Animal"}));
}

struct ShapeCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

WorldShape Sphere(Vec3 c, float r) { return {WorldShape::Kind::Sphere, c, c, r, {}, {}}; }
WorldShape Capsule(Vec3 p0, Vec3 p1, float r) { return {WorldShape::Kind::Capsule, p0, p1, r, {}, {}}; }
// The half extents run from the centre to the faces, so {1, 1, 1} spans -1 to 1 on each axis.
WorldShape Box(Vec3 c, Vec3 half, Quat q = {}) { return {WorldShape::Kind::Box, c, c, 0, half, q}; }

TEST(ShapeTest, OverlapTable) {
    // Turned by 45 degrees, a box of half extent 1 reaches about 1.414 along x. Centred at 2.3 its
    // corner comes to 0.886, inside the other box's face at 1; centred at 2.5 it stops at 1.086
    // and misses.
    const Quat yaw45 = Quat::AngleAxis(45, {0, 1, 0});
    const ShapeCase cases[] = {
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({1.99f, 0, 0}, 1), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"sphere beside capsule middle", Sphere({1.4f, 1, 0}, 0.5f), Capsule({0, 0, 0}, {0, 2, 0}, 1), true},
        {"sphere past capsule end", Sphere({0, 3.6f, 0}, 0.5f), Capsule({0, 0, 0}, {0, 2, 0}, 1), false},
        {"crossed capsules", Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f), Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f),
         true},
        {"sphere at box face", Sphere({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere near box corner", Sphere({1.3f, 1.3f, 0}, 0.4f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere inside turned box corner", Sphere({1.3f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}, yaw45),
         true},
        {"capsule through box", Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule over box", Capsule({-5, 1.2f, 0}, {5, 1.2f, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"boxes side by side", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 0, 0}, {1, 1, 1}), true},
        {"turned box reaches", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, yaw45), true},
        {"turned box misses", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}, yaw45), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
        // Bounds must never rule out a true overlap, but they may meet when the shapes do not: the
        // sphere near the box corner starts at 0.9 on x and y, within the box's bounds. So only
        // overlapping cases are checked.
        if (c.overlap) {
            EXPECT_TRUE(BoundsOf(c.a).Overlaps(BoundsOf(c.b))) << c.name;
        }
    }
}

TEST_F(PhysicsTest, RaycastReturnsTheFirstObjectHitWithinItsLength) {
    Body<SphereCollider>("near", "Player", {0, 0, 5}, false);
    Body<SphereCollider>("far", "Far", {0, 0, 10}, true);
    auto& box = Body<BoxCollider>("box", "Box", {0, 0, -4}, false);
    box.object().layer = kIgnoreRaycastLayer;

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: 5 minus the radius
    // 0.5 is 4.5, not 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 20, &hit));
    EXPECT_EQ(hit.object->name, "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "too short";
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, 1}, 20, &hit));
    EXPECT_EQ(hit.object->name, "far") << "triggers stop rays";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 20)) << "ignore-ray-cast layer";
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {1, 0, 0}, 20)) << "a ray starting inside does not hit";

    // The casts since the hit on "far" were given no hit to fill, so this still switches off
    // "far".
    hit.object->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 7}, {0, 0, 1}, 20)) << "inactive colliders are gone";
}

}  // namespace
}  // namespace fw
