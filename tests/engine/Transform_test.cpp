// World transforms are cached per object: every read after a change anywhere above must see it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/EngineTest.h"

namespace fw::testing {
namespace {

// The slack absorbs the rounding of the quaternion turns. A failed axis does not stop the test, so
// one run shows each axis that is off.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public EngineTest {
protected:
    // root → mid → leaf, each offset and turned, so every kind of change shows at the leaf.
    TransformTest()
        : root(eng().CreateObject("root")),
          mid(eng().CreateObject("mid", &root)),
          leaf(eng().CreateObject("leaf", &mid)) {
        Place();
    }
    // Sets just the values the cases below alter, which undoes the case before. The root's scale,
    // the mid's rotation and the leaf's rotation and scale are not reset, so a new case that
    // changes one of them must add it here.
    void Place() {
        root.localPosition = {10, 0, 0};
        root.localRotation = Quat::Euler(0, 90, 0);
        mid.localPosition = {0, 1, 2};
        mid.localScale = {2, 2, 2};
        leaf.localPosition = {0, 0, 1};
    }

public:
    // Public because the lambdas in the case table reach them through a TransformTest&, which
    // protected access would refuse. They are initialized in this order, and each parent must
    // exist before its child.
    Object& root;
    Object& mid;
    Object& leaf;
};

TEST_F(TransformTest, AChangeAnywhereAboveReachesAWarmCache) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
        Vec3 leafAt;
    };
    // Before any change the leaf stands at root + turn(mid + 2 * leaf) = (10, 0, 0) + turn(0, 1, 4).
    const Case cases[] = {
        {"root moved",
         [](TransformTest& t) {
             t.root.localPosition = {0, 0, 0};
         },
         {4, 1, 0}},
        {"root moved by +=",
         [](TransformTest& t) {
             // A compound assignment must reach the cache as a plain one does: y goes from 1 to 6.
             t.root.localPosition += {0, 5, 0};
         },
         {14, 6, 0}},
        {"root turned back", [](TransformTest& t) { t.root.localRotation = Quat{}; }, {10, 1, 4}},
        {"mid moved",
         [](TransformTest& t) {
             t.mid.localPosition = {0, 0, 0};
         },
         {12, 0, 0}},
        {"mid scaled",
         [](TransformTest& t) {
             t.mid.localScale = {1, 1, 1};
         },
         {13, 1, 0}},
        {"leaf moved",
         [](TransformTest& t) {
             t.leaf.localPosition = {0, 0, 0};
         },
         {12, 1, 0}},
        {"mid set in world",
         [](TransformTest& t) {
             // Zero in world cancels the root's offset but not its turn, so the leaf lands at
             // turn(0, 0, 2) = (2, 0, 0).
             t.mid.SetPosition({0, 0, 0});
         },
         {2, 0, 0}},
        {"root turned in world",
         [](TransformTest& t) { t.root.SetRotation(Quat::Euler(0, 180, 0)); },
         {10, 1, -4}},
    };
    for (const Case& c : cases) {
        Place();
        // Besides checking the start, this read fills the cache; without it the next read could
        // compute afresh and a stale value would not show.
        ExpectNear(leaf.position(), {14, 1, 0}, std::string(c.what) + ": before");
        (void)leaf.localToWorldMatrix();  // warms the matrix too
        c.change(*this);
        ExpectNear(leaf.position(), c.leafAt, c.what);
        ExpectNear(leaf.localToWorldMatrix().TransformPoint({}), c.leafAt, std::string(c.what) + ": matrix");
    }
}

TEST_F(TransformTest, ReparentingKeepsTheLocalOrTheWorldTransform) {
    Object& other = eng().CreateObject("other");
    other.localPosition = {0, 0, -5};
    ExpectNear(leaf.position(), {14, 1, 0}, "warm");

    leaf.SetParent(&other);  // keeps the local transform: the leaf follows its new parent
    ExpectNear(leaf.position(), {0, 0, -4}, "local kept");
    other.localPosition = {0, 3, -5};
    ExpectNear(leaf.position(), {0, 3, -4}, "new parent moved");
    mid.localPosition = {0, 0, 0};
    ExpectNear(leaf.position(), {0, 3, -4}, "old parent moved");

    // The mid now stands at (10, 0, 0) in world, so the leaf needs new local values to stay at (0,
    // 3, -4). Moving the root by -10 along x then carries it to (-10, 3, -4).
    leaf.SetParent(&mid, true);  // keeps the world transform
    ExpectNear(leaf.position(), {0, 3, -4}, "world kept");
    root.localPosition = {0, 0, 0};
    ExpectNear(leaf.position(), {-10, 3, -4}, "follows the chain it joined");

    leaf.SetParent(nullptr, true);
    ExpectNear(leaf.position(), {-10, 3, -4}, "root, world kept");
    ExpectNear(leaf.localPosition.get(), {-10, 3, -4}, "a root's local is its world");
}

TEST_F(TransformTest, TheMatrixAgreesWithTheWorldValues) {
    leaf.localRotation = Quat::Euler(30, 0, 0);
    leaf.localScale = {1, 3, 1};
    const Mat4& m = leaf.localToWorldMatrix();
    const Vec3 p{0.5f, -1, 2};
    ExpectNear(m.TransformPoint(p), leaf.TransformPoint(p), "point");
    // forward() has unit length while the matrix keeps scale. The leaf's own z scale is 1, so the
    // factor is the mid's 2 alone.
    ExpectNear(m.TransformDirection({0, 0, 1}), leaf.forward() * 2, "forward, scaled by the parent's 2");
}

}  // namespace
}  // namespace fw::testing
