// The device's local wall clock: calendar date and time of day as the player's phone shows them.
// Game logic never reads the system clock itself; it asks this front (fw::Clock()), so that a test can
// set any date and time and a headless run is exact. Local time has no time zone or daylight-saving
// information here: it is what the clock face says.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

struct LocalDateTime {
    int year = 2000;  // four digits, 1 to 9999
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to the month's length
    int hour = 0;     // 0 to 23
    int minute = 0;   // 0 to 59
    int second = 0;   // 0 to 59

    bool operator==(const LocalDateTime&) const = default;
};

// Seconds since 1 January 1970 00:00:00 of the same clock face, proleptic Gregorian calendar; out-of-range
// fields carry over (month 13 is January of the next year, second 60 the next minute).
std::int64_t ToSerialSeconds(const LocalDateTime& t);
LocalDateTime FromSerialSeconds(std::int64_t serial);
// `t` moved by `seconds` (negative goes back), with the calendar's carries.
LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);
// "MM-dd-yyyy/HH:mm:ss", two digits each and a four-digit year.
std::string FormatClockReading(const LocalDateTime& t);

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime Now() const = 0;
};

// Stands still at 1 January 2000, midnight: a run without a clock behaves as one long first day.
class NullLocalClock : public LocalClock {
public:
    LocalDateTime Now() const override { return {}; }
};

// The system's local time. The one place in the game that reads it.
class SystemLocalClock : public LocalClock {
public:
    LocalDateTime Now() const override;
};

// Scriptable clock for tests and headless runs: holds a reading until it is set or moved.
class ManualLocalClock : public LocalClock {
public:
    explicit ManualLocalClock(LocalDateTime start = {}) : now_(FromSerialSeconds(ToSerialSeconds(start))) {}
    LocalDateTime Now() const override { return now_; }
    void Set(const LocalDateTime& t) { now_ = FromSerialSeconds(ToSerialSeconds(t)); }
    void Advance(std::int64_t seconds) { now_ = AddSeconds(now_, seconds); }
    void AdvanceDays(int days) { Advance(std::int64_t{days} * 86400); }

private:
    LocalDateTime now_;
};

// The installed clock (engine().services.clock), or a process-wide NullLocalClock when none is.
LocalClock& Clock();

}  // namespace fw
