// The scripted deer of a level: an animal that stands apart from the hunt (AnimalBehavior). It grazes
// between the wolf's start and the hunted animals and, when the wolf comes near, bolts for its flight
// point; the wolf's bite does not reach it and it counts for nothing.
#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"

namespace fw::scenes {

// A deer under `root` at `at`, fleeing to `flight`, minding `wolf`.
Object& MakeScriptedDeer(Engine& e, Object& root, Vec3 at, Vec3 flight, ObjectHandle wolf);

}  // namespace fw::scenes
