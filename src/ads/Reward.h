// The reward codes: what a rewarded video is watched for. A screen asks for a video with one, the ad
// manager keeps it pending while the video plays, and RewardCodes() says which handler pays it. The
// values are the ad service's and are kept while pending, so they never change.
#pragma once

#include <cstdint>

namespace Reward {

inline constexpr std::int32_t None = 0;            // nothing pending
inline constexpr std::int32_t Revive = 1;          // the wolf gets up again in the level
inline constexpr std::int32_t DoubleDaily = 2;     // the day's calendar reward, twice
inline constexpr std::int32_t SkipLevelPlay = 3;   // the level in play counts as won
inline constexpr std::int32_t SkipLevel = 4;       // level selection opens the next level
inline constexpr std::int32_t DoubleComplete = 5;  // the won level pays again
inline constexpr std::int32_t Spin = 6;            // the prize wheel spins
inline constexpr std::int32_t TestDrive = 7;       // the shown wolf for one level

}  // namespace Reward
