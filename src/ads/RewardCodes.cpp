// What each reward code pays. One line per code:
//     RewardHandler::On<Gamemanager>(1, "Gamemanager.rewardReviveResumeFun", &Gamemanager::rewardReviveResumeFun),
// A code with no line pays nothing.
#include "ads/RewardDispatch.h"
#include "level/Completepanelscript.h"
#include "level/Gamemanager.h"

std::vector<RewardHandler> RewardCodes() {
    return {
        RewardHandler::On<Gamemanager>(1, "Gamemanager.rewardReviveResumeFun", &Gamemanager::rewardReviveResumeFun),
        RewardHandler::On<Gamemanager>(3, "Gamemanager.rewardskipbtngameplay", &Gamemanager::rewardskipbtngameplay),
        RewardHandler::On<Completepanelscript>(5, "Completepanelscript.reward2xcomplete",
                                               &Completepanelscript::reward2xcomplete),
    };
}
