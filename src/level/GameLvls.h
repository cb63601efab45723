// One row of the level table and the lighting it asks for. Rows are scene data, copied whole.
#pragma once

#include <cstdint>
#include <vector>

#include "campaign/DayTime.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// Index into the controller's LightSettings (0 day, 1 fog, 2 noon, 3 rain); -1 when the level has
// no lighting set-up of its own (snow) or the value is unknown.
constexpr int LightSettingFor(DayTime dayTime) {
    switch (dayTime) {
        case DayTime::day:
            return 0;
        case DayTime::fog:
            return 1;
        case DayTime::rain:
            return 3;
        case DayTime::noon:
            return 2;
        case DayTime::snow:
            return -1;
    }
    return -1;
}

struct GameLvls {
    fw::ObjectHandle startingPoint;  // the wolf takes its position and rotation
    fw::ObjectHandle lvl;            // the level's own root, switched on at set-up
    DayTime dayTime = DayTime::day;
    std::vector<fw::ObjectHandle> animal;  // only the count is used: the kill target
};
