/*
 * Checks when the store calls its flush callback: after each lone write, and once for nested
 * groups. The callback reads "coins" back through the store, so the recorded list gives both the
 * number of flushes and the value held at each.
 */
#include "backends/FlushedPrefStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MemoryPrefStore.h"

namespace fw {
namespace {

// Each flush records what the store held then: a flush must come after the write it carries.
struct Flushes {
    std::vector<std::string> coins;
    std::unique_ptr<FlushedPrefStore> store;
    Flushes() {
        // The callback uses `store`, which is assigned only after construction, so it must not run
        // before then.
        store = std::make_unique<FlushedPrefStore>(
            std::make_unique<MemoryPrefStore>(), [this] { coins.push_back(store->GetString("coins", "-")); });
    }
};

TEST(FlushedPrefStoreTest, EachWriteOutsideAGroupIsFlushedAfterItLands) {
    Flushes f;
    f.store->SetString("coins", "10");
    f.store->SetInt("level", 2);
    f.store->SetFloat("volume", 0.5f);
    EXPECT_EQ(f.coins, (std::vector<std::string>{"10", "10", "10"}));
    EXPECT_EQ(f.store->GetInt("level", 0), 2);
}

TEST(FlushedPrefStoreTest, AGroupIsFlushedOnceWholeWhenItsOutermostScopeEnds) {
    Flushes f;
    {
        PrefGroup outer(*f.store);
        f.store->SetString("coins", "5");
        {
            PrefGroup inner(*f.store);
            f.store->SetString("coins", "7");
        }
        EXPECT_TRUE(f.coins.empty()) << "flushed half a group";
        f.store->SetInt("wolf", 3);
    }
    EXPECT_EQ(f.coins, (std::vector<std::string>{"7"}));
}

}  // namespace
}  // namespace fw
