/*
 * Checks which debug and error lines the log keeps as its debug switch and pin change.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, SwitchingDebugOffKeepsErrors) {
    fw::Log::Clear();
    fw::Log::SetErrorEcho(false);
    fw::Log::SetDebugEnabled(false);
    fw::Log::Debug("quiet");
    fw::Log::Error("loud");
    // These switches are shared by the whole process, so both go back on before a failed check can
    // end the test.
    fw::Log::SetDebugEnabled(true);
    fw::Log::SetErrorEcho(true);
    EXPECT_TRUE(fw::Log::DebugLines().empty());
    ASSERT_EQ(fw::Log::ErrorLines().size(), 1u);
    EXPECT_EQ(fw::Log::ErrorLines()[0], "loud");
}

TEST(Log, APinnedDebugLogOutlastsTheSwitchOffAndUnpinnedObeysIt) {
    fw::Log::Clear();
    fw::Log::SetDebugPinned(true);
    fw::Log::SetDebugEnabled(false);
    EXPECT_TRUE(fw::Log::DebugEnabled());
    fw::Log::Debug("kept");
    // Without the pin, the earlier switch-off takes effect without being repeated.
    fw::Log::SetDebugPinned(false);
    EXPECT_FALSE(fw::Log::DebugEnabled());
    fw::Log::Debug("dropped");
    fw::Log::SetDebugEnabled(true);
    EXPECT_EQ(fw::Log::DebugLines(), std::vector<std::string>{"kept"});
}
