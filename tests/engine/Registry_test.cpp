#include "engine/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace fw {
namespace {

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
    EXPECT_TRUE(Holds(eng(), &lb));
    EXPECT_FALSE(Holds(eng(), &lc));

    parent.SetActive(true);
    lc.SetEnabled(true);
    eng().Destroy(b);
    eng().Step(0.016f);
    EXPECT_EQ(eng().registries.Of<Lamp>().items(), std::vector<Lamp*>{&la});
}

}  // namespace
}  // namespace fw
