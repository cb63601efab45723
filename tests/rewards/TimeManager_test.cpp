/*
 * Drives TimeManager with a set clock and checks that a reading arrives a frame after it is asked
 * for, that it splits into date and time, and that one instance stays shared across scenes.
 */
#include "rewards/TimeManager.h"

#include "support/ScreenTest.h"

namespace {

class TimeManagerTest : public fw::testing::ScreenTest {
protected:
    TimeManager& MakeClock(const std::string& name) {
        return eng().CreateObject(name).AddComponent<TimeManager>();
    }
};

TEST_F(TimeManagerTest, AReadingTakesAFrameAndSplitsIntoDateAndTime) {
    clock->Set({2025, 1, 5, 7, 3, 9});
    TimeManager& tm = MakeClock("Clock");
    EXPECT_EQ(tm.getCurrentDateNow(), 0);  // nothing read yet
    Frames(1);                             // starts, asks for a reading
    EXPECT_EQ(tm._timeData, "");
    Frames(1);
    EXPECT_EQ(tm._timeData, "01-05-2025/07:03:09");
    EXPECT_EQ(tm._currentDate, "01-05-2025");
    EXPECT_EQ(tm.getCurrentTimeNow(), "07:03:09");
    // The date's digits are read as one number: 01-05-2025 becomes 01052025, which is 1052025.
    EXPECT_EQ(tm.getCurrentDateNow(), 1052025);  // January loses its leading zero
    clock->Set({2025, 12, 31, 23, 59, 59});
    // A later reading is asked for by hand; the component has already started, so one frame is
    // enough.
    tm.StartSequence(tm.getTime());
    Frames(1);
    EXPECT_EQ(tm.getCurrentDateNow(), 12312025);
}

TEST_F(TimeManagerTest, TheFirstClockSurvivesSceneLoadsAndALaterOneRemovesItself) {
    RegisterEmpty("next");
    TimeManager& first = MakeClock("Clock");
    MakeClock("Clock2");
    Frames(1);
    EXPECT_EQ(TimeManager::sharedInstance.Get(), &first);
    EXPECT_EQ(eng().Find("Clock2"), nullptr);
    eng().LoadSceneNow("next");
    EXPECT_EQ(TimeManager::sharedInstance.Get(), &first);
}

}  // namespace
