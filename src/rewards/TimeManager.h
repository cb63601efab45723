// The daily reward calendar's clock: reads the device's local clock on request and keeps the reading as
// "MM-dd-yyyy/HH:mm:ss" strings. One per application: the first one survives scene loads and any later
// one removes itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"

class TimeManager : public fw::Component {
public:
    static inline fw::Handle<TimeManager> sharedInstance;

    std::string _timeData;     // "MM-dd-yyyy/HH:mm:ss", 24-hour clock
    std::string _currentDate;  // "MM-dd-yyyy"
    std::string _currentTime;  // "HH:mm:ss"

    // Takes one frame, then refreshes the three strings from the local clock.
    fw::Sequence getTime();
    // `_currentDate` without its dashes, read as a number (MMddyyyy, so January reads with seven digits);
    // 0 before the first reading.
    std::int32_t getCurrentDateNow() const;
    const std::string& getCurrentTimeNow() const { return _currentTime; }

    void OnCreated() override;
    void Start() override;

private:
    void ReadClock();
};
