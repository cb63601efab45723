/*
 * Looks up the haptics service, with NullHaptics as the fallback type.
 */
#include "platform/Haptics.h"

#include "platform/Engine.h"

namespace fw {

Haptics& Haptic() { return InstalledOr<NullHaptics>(&Services::haptics); }

}  // namespace fw
