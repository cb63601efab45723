// What each reward code pays. One line per code:
//     RewardHandler::On<Gamemanager>(1, "Gamemanager.rewardReviveResumeFun",
//     &Gamemanager::rewardReviveResumeFun),
// A code with no line pays nothing.
#include "scenes/RewardCodes.h"

#include "level/Completepanelscript.h"
#include "level/Gamemanager.h"
#include "rewards/DailyReward.h"
#include "rewards/SpinWheel.h"
#include "screens/Car_Selection.h"
#include "screens/levelselectionscript.h"

// Each entry joins a code to one method of one component class. The vector is built afresh on each
// call, and RegisterAll hands it to RewardDispatch::InstallGame before it registers the scenes.
// Codes 1 to 7 are used once each. Renumbering a line changes which reward a code pays, so whoever
// passes that code must change with it.
std::vector<RewardHandler> RewardCodes() {
    // The method pointer is checked when compiling but the text beside it is not: after renaming a
    // method, update its text by hand.
    return {
        RewardHandler::On<Gamemanager>(1, "Gamemanager.rewardReviveResumeFun",
                                       &Gamemanager::rewardReviveResumeFun),
        RewardHandler::On<DailyReward>(2, "DailyReward.DoubleDailyReward", &DailyReward::DoubleDailyReward),
        RewardHandler::On<Gamemanager>(3, "Gamemanager.rewardskipbtngameplay",
                                       &Gamemanager::rewardskipbtngameplay),
        RewardHandler::On<levelselectionscript>(4, "levelselectionscript.rewardskipLevelBtn",
                                                &levelselectionscript::rewardskipLevelBtn),
        RewardHandler::On<Completepanelscript>(5, "Completepanelscript.reward2xcomplete",
                                               &Completepanelscript::reward2xcomplete),
        RewardHandler::On<SpinWheel>(6, "SpinWheel.StartSpin", &SpinWheel::StartSpin),
        RewardHandler::On<Car_Selection>(7, "Car_Selection.rewardtestdrive", &Car_Selection::rewardtestdrive),
    };
}
