/*
 * Checks that Mix gives its two colours exactly at 0 and 1, and green halfway at 0.5.
 */
#include "content/ContentMath.h"

#include <gtest/gtest.h>

namespace fw::content {
namespace {

TEST(ContentMath, MixRunsFromTheFirstColourToTheSecond) {
    const Color a{0, 0.2f, 1, 1}, b{1, 0.6f, 0, 0};
    EXPECT_EQ(Mix(a, b, 0), a);
    EXPECT_EQ(Mix(a, b, 1), b);
    EXPECT_NEAR(Mix(a, b, 0.5f).g, 0.4f, 1e-6f);
}

}  // namespace
}  // namespace fw::content
