#include "platform/Haptics.h"

#include "platform/Engine.h"

namespace fw {

Haptics& Haptic() {
    static NullHaptics none;
    Engine* e = Engine::Current();
    return e && e->services.haptics ? *e->services.haptics : none;
}

}  // namespace fw
