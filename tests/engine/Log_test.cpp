/*
 * Checks that the debug switch silences debug lines without touching errors. The log is static
 * state shared by the whole process, so the test clears it first and restores both switches before
 * asserting.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, SwitchingDebugOffKeepsErrors) {
    fw::Log::Clear();
    fw::Log::SetErrorEcho(false);
    fw::Log::SetDebugEnabled(false);
    fw::Log::Debug("quiet");
    fw::Log::Error("loud");
    fw::Log::SetDebugEnabled(true);
    fw::Log::SetErrorEcho(true);
    EXPECT_TRUE(fw::Log::DebugLines().empty());
    ASSERT_EQ(fw::Log::ErrorLines().size(), 1u);
    EXPECT_EQ(fw::Log::ErrorLines()[0], "loud");
}
