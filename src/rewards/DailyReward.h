// The seven-day reward calendar: once per calendar day its panel opens on the day that is due; a plain
// claim pays the day and moves on to the next, a doubled claim (reward code 2) pays twice and offers the
// same day again next time. After day 7 comes day 1. The state lives in "MyDay", "_timer" and "_date";
// dates and times come from the clock component, TimeManager.
//
// The component must sit on an object that stays active while the panel is hidden: the countdown that
// reopens the panel runs in its Update.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "progress/Game_Money.h"

class TimeManager;

enum class MyEnum { COINS = 0, TRUCK = 1 };
enum class Status { LOCKED = 0, CLAIMED = 1 };

struct RewardStruct {
    fw::ObjectHandle Noofdaybox;        // shown on the day that is due
    fw::ObjectHandle Noofclaimedbox;    // shown on a day already claimed
    std::int32_t rewardAmount = 0;      // coins
    MyEnum rewardType = MyEnum::COINS;  // only COINS pays
    Status status = Status::LOCKED;     // kept for the scene; nothing reads it
};

class DailyReward : public fw::Component {
public:
    static inline fw::Handle<DailyReward> instance;

    std::int32_t dayCount = 0;                            // openings of the panel in this visit
    std::vector<RewardStruct> rewards;                    // the calendar, day 1 first; 7 entries
    RewardStruct reward;                                  // copy of the day that is due
    std::function<void(fw::Object&)> coinTemplate;        // builds one coin of the burst
    std::int32_t hours = 23, minutes = 59, seconds = 59;  // the wait between two rewards

    bool _timerComplete = false;  // the wait ran out and the panel was opened
    bool _timerIsReady = false;   // the countdown runs
    // Time spans in seconds: time of day of the last claim, the wait, what is left of it.
    std::int64_t _startTime = 0, _endTime = 0, _remainingTime = 0;
    float _value = 1.0f;  // share of the wait still to run
    bool doubleReward = false;

    fw::ObjectHandle DailyRewardPanel;  // its child 1 holds the coin spawner
    fw::Handle<fw::Button> TopToCont, DoubleRewardBtn;
    fw::Handle<fw::AudioSource> collectSound;
    fw::Handle<Game_Money> game_money;  // empty: the wallet's instance

    static constexpr const char* kStandby = "Standby";

    void OnCreated() override;
    void Start() override;
    void Update() override;

    void ClaimBtn(int claimReward);  // the argument is ignored
    void DoubleRewardBtnListener();
    void DoubleDailyReward();  // reward code 2
    void RewardClicked();      // claim without closing the panel
    fw::Sequence SpawnRewardCoins();
    void StartCoinBurst();  // SpawnRewardCoins for a button
    static void Rewardad(int reward);

    // "HH:mm:ss" as seconds since midnight; nothing for text that is not a time of day.
    static std::optional<std::int64_t> ParseTimeOfDay(const std::string& text);
    // Orders two MMddyyyy numbers by year, month, day: negative, 0 or positive like a comparison.
    static int CompareDates(std::int32_t a, std::int32_t b);
    static bool IsDate(std::int32_t mmddyyyy);

private:
    void Refresh();
    void Payout();
    void RestartTimer();
    void OpenPanel();
    void ShowPanel(bool shown);
    void PlayCollect();
    void ConfigureTimer(const TimeManager& clock);
    void StartCheck();
    fw::Sequence Check();
    int DueDay();               // "MyDay", mended to 0 when the store holds something outside 0..6
    bool TakeClaim();           // false when this opening was already claimed
    bool offered_ = false;      // the panel is open on a day not claimed yet
    fw::SequenceHandle check_;  // the last check started
};
