/*
 * Checks two kinds of bookkeeping that follow the object tree: the per-type list of live
 * components, and the number of widgets below each object. Both must stay right as objects are
 * switched, moved and destroyed. Switching and reparenting are checked at once, while destruction
 * is checked after a frame.
 */
#include "engine/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

// Deriving from Listed with its own type is all a component does to be kept in the registry for
// that type.
class Lamp : public Listed<Lamp> {};

using RegistryTest = testing::EngineTest;

bool Holds(Engine& e, Lamp* lamp) {
    const auto& items = e.registries.Of<Lamp>().items();
    return std::find(items.begin(), items.end(), lamp) != items.end();
}

TEST_F(RegistryTest, HoldsExactlyTheEnabledComponentsInActiveObjects) {
    Object& parent = eng().CreateObject("parent");
    Object& a = eng().CreateObject("a", &parent);
    Object& b = eng().CreateObject("b");
    Lamp& la = a.AddComponent<Lamp>();
    Lamp& lb = b.AddComponent<Lamp>();
    Lamp& lc = b.AddComponent<Lamp>();
    EXPECT_EQ(eng().registries.Of<Lamp>().size(), 3u);

    parent.SetActive(false);  // a child of an inactive parent leaves
    lc.SetEnabled(false);
    EXPECT_FALSE(Holds(eng(), &la));
    // Shares its object with lc, so enabling is tracked per component, not per object.
    EXPECT_TRUE(Holds(eng(), &lb));
    EXPECT_FALSE(Holds(eng(), &lc));

    parent.SetActive(true);
    lc.SetEnabled(true);
    eng().Destroy(b);
    eng().Step(0.016f);
    // Comparing the whole list also shows that la was not entered twice when its parent came back.
    EXPECT_EQ(eng().registries.Of<Lamp>().items(), std::vector<Lamp*>{&la});
}

// The layout skips subtrees by these counts, so a count that drifts hides widgets or walks for nothing.
TEST_F(RegistryTest, WidgetCountsFollowAddingDestroyingAndReparenting) {
    Object& panel = eng().CreateObject("panel");
    Object& row = eng().CreateObject("row", &panel);
    Object& other = eng().CreateObject("other");
    Text& first = row.AddComponent<Text>();
    Text& second = row.AddComponent<Text>();
    // Not a widget, so it must leave the count at 2.
    row.AddComponent<Lamp>();
    row.SetActive(false);  // hidden widgets count too
    EXPECT_EQ(panel.widgetsInSubtree(), 2);
    EXPECT_EQ(row.firstWidget(), &first);

    eng().Destroy(first);
    Frames(1);
    EXPECT_EQ(panel.widgetsInSubtree(), 1);
    // Destroying just the component keeps the row, and its first widget moves on to the next one.
    EXPECT_EQ(row.firstWidget(), &second);

    // Moves the row's count from the old ancestor to the new one with no frame in between.
    row.SetParent(&other);
    EXPECT_EQ(panel.widgetsInSubtree(), 0);
    EXPECT_EQ(other.widgetsInSubtree(), 1);

    eng().Destroy(row);
    Frames(1);
    EXPECT_EQ(other.widgetsInSubtree(), 0);
}

}  // namespace
}  // namespace fw
