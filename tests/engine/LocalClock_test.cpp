/*
 * Checks calendar arithmetic done through a count of seconds, the text form of a reading, and the
 * clock the engine hands out. The calendar tests are pure value checks and need no engine. The
 * fixture test swaps a hand-moved clock into the engine's services and reads it back through
 * Clock(), while the last test reads the machine's own clock and so can check just loose bounds.
 */
#include "engine/LocalClock.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/EngineTest.h"

namespace fw {
namespace {

struct CarryCase {
    LocalDateTime from;
    std::int64_t seconds;
    LocalDateTime expected;
};

TEST(LocalClockCalendar, MovingTheClockCarriesAcrossDaysMonthsYearsAndLeapDays) {
    const CarryCase cases[] = {
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
        {{2100, 2, 28, 0, 0, 0}, 86400, {2100, 3, 1, 0, 0, 0}},   // a century is not a leap year
        {{2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},  // unless it divides by 400
        {{2024, 3, 10, 8, 30, 0}, 7 * 86400, {2024, 3, 17, 8, 30, 0}},
        {{1969, 12, 31, 23, 0, 0}, 3600, {1970, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddSeconds(c.from, c.seconds), c.expected)
            << FormatClockReading(c.from) << " + " << c.seconds << " s gave "
            << FormatClockReading(AddSeconds(c.from, c.seconds));
    }
}

// Converting to seconds and back normalises a date: month 13 of 2023 becomes January 2024, month 0
// of 2024 becomes December 2023, and second 60 rolls through the minute, hour, day and month.
TEST(LocalClockCalendar, OutOfRangeFieldsCarryIntoTheirNeighbours) {
    EXPECT_EQ(FromSerialSeconds(ToSerialSeconds({2023, 13, 1, 0, 0, 0})),
              (LocalDateTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FromSerialSeconds(ToSerialSeconds({2024, 0, 1, 0, 0, 0})),
              (LocalDateTime{2023, 12, 1, 0, 0, 0}));
    EXPECT_EQ(FromSerialSeconds(ToSerialSeconds({2024, 1, 31, 23, 59, 60})),
              (LocalDateTime{2024, 2, 1, 0, 0, 0}));
}

TEST(LocalClockCalendar, ReadingIsFormattedWithTwoDigitFieldsAndAFourDigitYear) {
    EXPECT_EQ(FormatClockReading({2024, 3, 5, 7, 8, 9}), "03-05-2024/07:08:09");
    EXPECT_EQ(FormatClockReading({2023, 12, 31, 23, 59, 59}), "12-31-2023/23:59:59");
}

class LocalClockFront : public testing::EngineTest {};

TEST_F(LocalClockFront, FallsBackToAStillClockAndUsesTheInstalledOne) {
    EXPECT_EQ(Clock().Now(), LocalDateTime{});
    auto manual = std::make_shared<ManualLocalClock>(LocalDateTime{2024, 12, 31, 22, 0, 0});
    eng().services.clock = manual;
    // The test keeps its own pointer, so moves made after installation show through Clock(): a day
    // gives 1 January 22:00, and 7200 s more gives midnight on the 2nd.
    manual->AdvanceDays(1);
    manual->Advance(2 * 3600);
    EXPECT_EQ(Clock().Now(), (LocalDateTime{2025, 1, 2, 0, 0, 0}));
}

TEST(SystemLocalClockTest, ReadsAPlausibleDate) {
    LocalDateTime now = SystemLocalClock().Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // A round trip leaves the reading unchanged only if its fields are already in range.
    EXPECT_EQ(FromSerialSeconds(ToSerialSeconds(now)), now);
}

}  // namespace
}  // namespace fw
