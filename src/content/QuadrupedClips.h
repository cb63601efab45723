// The clips of a quadruped, keyed by code from its proportions and gait, named as the game's clip
// player names them: "Idle", "Walk", "Run" (loops), "Hit" and "HitMirrored" (flinches away from a blow
// on the -x side and on the +x side), "die" and the attack, which is "Attack" for
// the hunted animals and "Bite" for the wolves; wolves also have "Jump", "Eat" (a chewing loop) and
// "Howl". The walk's and run's lengths are one stride at the motion's speeds.
#pragma once

#include <vector>

#include "content/Quadruped.h"
#include "engine/render/Skeleton.h"

namespace fw::content {

std::vector<ClipData> QuadrupedClips(const Rig& rig, const QuadrupedDesign& design);

// One stride's ground length and the walk's and run's clip lengths, as the clips are keyed.
struct GaitTiming {
    float walkLength, runLength;  // seconds
};
GaitTiming GaitTimingOf(const QuadrupedDesign& design);

}  // namespace fw::content
