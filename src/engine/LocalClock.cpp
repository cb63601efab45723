/*
 * Converts calendar readings to a linear count of seconds and back, so that date arithmetic
 * becomes integer addition, and reads the device's local time. ToSerialSeconds and
 * FromSerialSeconds are built on the two day conversions below and must stay exact inverses for
 * in-range fields. AddSeconds goes through both.
 */
#include "engine/LocalClock.h"

#include <cstdio>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fw {
namespace {

// Howard Hinnant's civil-calendar conversions: exact for the whole proleptic Gregorian range.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // very end of a year starting in March.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days from 1 March to the month's first: April gives (153 + 2) / 5 = 31, May (306 + 2) / 5 =
    // 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing: the last day of an era, 146096, gives
    // 145999 / 365 = 399, where the plain quotient would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Rounds down where C++ division rounds toward zero: serial -1 must fall on day -1 (23:59:59 on 31
// December 1969), not on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::int64_t ToSerialSeconds(const LocalDateTime& t) {
    // Carry months into years first so that month 13 or 0 lands in the neighbouring year.
    std::int64_t months = std::int64_t{t.year} * 12 + (t.month - 1);
    // Month 0 of 2024 makes 24287 months, hence year 2023 and month 12.
    std::int64_t y = FloorDiv(months, 12);
    std::int64_t m = months - y * 12 + 1;
    // The day is added as an offset from the 1st, so day 0 or day 32 runs into the neighbouring
    // month.
    std::int64_t days = DaysFromCivil(y, m, 1) + (t.day - 1);
    return days * 86400 + std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
}

LocalDateTime FromSerialSeconds(std::int64_t serial) {
    LocalDateTime t;
    std::int64_t days = FloorDiv(serial, 86400);
    // Within 0 to 86399 even for a negative serial, because the days were rounded down.
    std::int64_t rest = serial - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
    return FromSerialSeconds(ToSerialSeconds(t) + seconds);
}

// The widths are minimums and the fields are not range-checked; snprintf cuts a text that would
// overrun the buffer.
std::string FormatClockReading(const LocalDateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d/%02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}

LocalDateTime SystemLocalClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!localtime_r(&now, &parts)) {
        Log::Error("local clock: the system time could not be converted to local time");
        // A failed conversion yields the default reading, midnight on 1 January 2000.
        return {};
    }
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
            // A leap second reads as the last second of its minute.
            parts.tm_sec > 59 ? 59 : parts.tm_sec};
}

LocalClock& Clock() { return InstalledOr<NullLocalClock>(&Services::clock); }

}  // namespace fw
