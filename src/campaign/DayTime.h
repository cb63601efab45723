// The weather and hour a level is played in: the level table gives one to each level and the level's
// controller picks its lighting and sky by it.
#pragma once

#include <cstdint>

enum class DayTime : std::int32_t { day = 0, fog = 1, rain = 2, noon = 3, snow = 4 };
