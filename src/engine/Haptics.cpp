/*
 * Picks the current engine's haptics, or a shared do-nothing one.
 */
#include "engine/Haptics.h"

#include "engine/Engine.h"

namespace fw {

Haptics& Haptic() { return InstalledOr<NullHaptics>(&Services::haptics); }

}  // namespace fw
