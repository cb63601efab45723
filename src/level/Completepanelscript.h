// The level complete panel. The first time it is shown in a level play it pays the level reward,
// unlocks the next level, gives the second wolf after level 2, ends a wolf try, reports the win and
// offers an interstitial after a pause. A rewarded video (code 5) pays the reward once more.
//
// Review prompt: "Level" counts the levels won for the first time (wins that unlocked the next
// level; replays and skips do not count). The in-app review is asked on the win that raises it to 2,
// so at most once per install, after the player has truly won two levels.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"
#include "engine/ui/Text.h"
#include "progress/Game_Money.h"

class Completepanelscript : public fw::Component {
public:
    static constexpr int kRewardPerAnimal = 100;    // coins
    static constexpr float kInterstitialDelay = 6;  // real seconds
    static constexpr int kSecondWolfLevel = 2;      // winning this level number gives wolf 1
    static constexpr int kLastTriedWolfCheck = 5;   // wolves 1..5 are examined after a try
    static constexpr int kReviewAtLevelsWon = 2;
    // The rating prompt waits for the panel's own work (its bar filled, its coins counted up) before it
    // comes over it.
    static constexpr float kReviewDelay = 2;  // real seconds

    static inline fw::Handle<Completepanelscript> instance;

    fw::Handle<fw::Text> Stat1Text;  // target
    fw::Handle<fw::Text> Stat2Text;  // target
    fw::Handle<fw::Text> Stat3Text;  // coins won
    fw::Handle<Game_Money> game_money;
    fw::ObjectHandle unlockpanel;
    fw::ObjectHandle dblrewardbtn;

    void dblreward();         // the double-reward button
    void reward2xcomplete();  // reward code 5

    int reward() const { return totalreward; }

    void OnCreated() override;
    void Start() override;

private:
    fw::Sequence ReviewAfter(float realSeconds);
    // Returns whether this win raised "Level" to the review milestone.
    bool Unlock();
    void GiveSecondWolf();
    void EndTry();
    int totalreward = 0;
};
