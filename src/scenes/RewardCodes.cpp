// What each reward code pays. One line per code:
//     RewardHandler::On<Gamemanager>(Reward::Revive, "Gamemanager.rewardReviveResumeFun",
//     &Gamemanager::rewardReviveResumeFun),
// A code with no line pays nothing.
#include "scenes/RewardCodes.h"

#include "ads/Reward.h"
#include "level/Completepanelscript.h"
#include "level/Gamemanager.h"
#include "rewards/DailyReward.h"
#include "rewards/SpinWheel.h"
#include "screens/Car_Selection.h"
#include "screens/levelselectionscript.h"

// Builds a new vector on each call, tying every listed code to a component type, a text name and
// the member function that pays it. The compiler checks the function pointer but not the text, so
// renaming a class or method means changing the string by hand. One component type may serve
// several codes, as Gamemanager does for Revive and SkipLevelPlay.
std::vector<RewardHandler> RewardCodes() {
    // A braced list copies its elements into the vector, so RewardHandler has to stay copyable.
    return {
        RewardHandler::On<Gamemanager>(Reward::Revive, "Gamemanager.rewardReviveResumeFun",
                                       &Gamemanager::rewardReviveResumeFun),
        RewardHandler::On<DailyReward>(Reward::DoubleDaily, "DailyReward.DoubleDailyReward",
                                       &DailyReward::DoubleDailyReward),
        RewardHandler::On<Gamemanager>(Reward::SkipLevelPlay, "Gamemanager.rewardskipbtngameplay",
                                       &Gamemanager::rewardskipbtngameplay),
        RewardHandler::On<levelselectionscript>(Reward::SkipLevel, "levelselectionscript.rewardskipLevelBtn",
                                                &levelselectionscript::rewardskipLevelBtn),
        RewardHandler::On<Completepanelscript>(Reward::DoubleComplete, "Completepanelscript.reward2xcomplete",
                                               &Completepanelscript::reward2xcomplete),
        RewardHandler::On<SpinWheel>(Reward::Spin, "SpinWheel.StartSpin", &SpinWheel::StartSpin),
        RewardHandler::On<Car_Selection>(Reward::TestDrive, "Car_Selection.rewardtestdrive",
                                         &Car_Selection::rewardtestdrive),
    };
}
