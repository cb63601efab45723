/*
 * Keeps the last clock reading as one combined string plus its date and time halves, and derives
 * the date number from the date half on demand. Only ReadClock changes the halves, one frame after
 * getTime is started, so a caller who wants fresh values has to let that sequence finish before
 * using the getters.
 */
#include "rewards/TimeManager.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Object.h"

void TimeManager::OnCreated() {
    if (sharedInstance && sharedInstance.Get() != this) {
        engine().Destroy(object());
        return;
    }
    sharedInstance = HandleTo<TimeManager>();
    engine().DontDestroyOnLoad(object());
}

void TimeManager::Start() {
    if (sharedInstance.Get() == this) StartSequence(getTime());
}

fw::Sequence TimeManager::getTime() {
    co_await fw::NextFrame{};
    ReadClock();
}

void TimeManager::ReadClock() {
    _timeData = fw::FormatClockReading(fw::Clock().Now());
    auto slash = _timeData.find('/');
    _currentDate = _timeData.substr(0, slash);
    _currentTime = slash == std::string::npos ? std::string() : _timeData.substr(slash + 1);
}

std::int32_t TimeManager::getCurrentDateNow() const {
    std::string digits;
    for (char c : _currentDate)
        if (c != '-') digits += c;
    // "01-09-2025" loses its dashes and gives 1092025. An empty date, a stray character or an
    // overflow gives 0, not a partial number.
    std::int32_t value = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (err != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}
