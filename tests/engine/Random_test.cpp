// The generator's ranges are the engine's own arithmetic, so a seed gives the same numbers with any
// standard library; these values pin that arithmetic.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace fw {
namespace {

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    Random r(1);
    std::vector<int> first;
    for (int i = 0; i < 6; ++i) first.push_back(r.Range(0, 100));
    EXPECT_EQ(first, (std::vector<int>{41, 99, 72, 93, 0, 12}));
    Random q(1);
    EXPECT_EQ(q.Range(INT_MIN, INT_MAX), -356387804) << "the widest range neither overflows nor clips";
    EXPECT_EQ(q.Range(-7, -2), -3);
    EXPECT_FLOAT_EQ(q.Value(), 0.72032452f);
}

TEST(Random, RangesStayInsideTheirEndsAndReachEveryValue) {
    struct Case {
        int min, maxExclusive;
    } cases[] = {{0, 1}, {-3, 4}, {10, 13}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random r(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = r.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.maxExclusive) - c.min);
    }
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace fw
