/*
 * Finds bones and clips by exact name in a linear scan; the first match wins, and a miss gives -1
 * or null.
 */
#include "engine/render/Skeleton.h"

namespace fw {

int Skeleton::Find(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const ClipData* Rig::Clip(const std::string& name) const {
    for (const ClipData& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace fw
