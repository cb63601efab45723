// What each reward code pays. One line per code:
//     RewardHandler::On<Gamemanager>(1, "Gamemanager.rewardReviveResumeFun", &Gamemanager::rewardReviveResumeFun),
// A code with no line pays nothing.
#include "ads/RewardDispatch.h"

std::vector<RewardHandler> RewardCodes() {
    return {
    };
}
