#include "scenes/Looks.h"

namespace fw::scenes {

// Until the desktop renderer's shape component is in, the scene keeps its looks to itself.
void AddLook(Object& object, LookKind kind, Vec3 size, Color color, Vec3 center) {
    (void)object;
    (void)kind;
    (void)size;
    (void)color;
    (void)center;
}

}  // namespace fw::scenes
