/*
 * Runs the claim cycle of the reward calendar on the preference store and the clock component.
 * With no claim stored, Start opens the panel at once; otherwise Check waits for the clock and
 * decides whether the panel opens or the countdown resumes. A claim passes TakeClaim, pays through
 * Payout and leaves "Standby" in the store, which Check replaces with the claim's time and date.
 * Update runs the countdown and starts another Check at its end, so the clock, not the sum of
 * frame times, decides when a reward is due.
 */
#include "rewards/DailyReward.h"

#include <charconv>
#include <tuple>

#include "ads/AdManager.h"
#include "ads/Reward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/PrefKeys.h"
#include "rewards/CoinCollector.h"
#include "rewards/TimeManager.h"
#include "settings/Vibrationscript.h"

namespace {

constexpr int kDays = 7;

// Puts the year first so that comparing the tuples compares the dates. A month below 10 has no
// leading zero: 3072024 gives 2024, 3 and 7.
std::tuple<int, int, int> YearMonthDay(std::int32_t mmddyyyy) {
    return {mmddyyyy % 10000, mmddyyyy / 1000000, mmddyyyy / 10000 % 100};
}

}  // namespace

// Each field may have one or two characters, so "9:05:30" is accepted and gives 32400 + 300 + 30 =
// 32730. Text left over after the seconds makes the whole string unreadable.
std::optional<std::int64_t> DailyReward::ParseTimeOfDay(const std::string& text) {
    int parts[3] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const char* start = p;
        auto [next, err] = std::from_chars(p, end, parts[i]);
        if (err != std::errc() || next == start || next - start > 2) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != ':') return std::nullopt;
            ++p;
        }
    }
    if (p != end || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return std::int64_t{parts[0]} * 3600 + parts[1] * 60 + parts[2];
}

bool DailyReward::IsDate(std::int32_t mmddyyyy) {
    auto [y, m, d] = YearMonthDay(mmddyyyy);
    return mmddyyyy > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 1;
}

// The raw numbers cannot be compared directly: 12312023 is larger than 1012024 but is the earlier
// date.
int DailyReward::CompareDates(std::int32_t a, std::int32_t b) {
    auto ta = YearMonthDay(a), tb = YearMonthDay(b);
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

void DailyReward::Rewardad(int reward) { AdManager::Rewardad(reward); }

void DailyReward::OnCreated() { instance = HandleTo<DailyReward>(); }

void DailyReward::Start() {
    doubleReward = false;
    Refresh();
    if (engine().prefs().GetString(PrefKeys::timer, "").empty()) {
        fw::Log::Debug("==> Enabling button");
        ++dayCount;
        offered_ = true;
        ShowPanel(true);
    } else {
        ShowPanel(false);
        StartCheck();
    }
    // The button pays nothing itself; it only passes the reward code to AdManager, and the doubled
    // payout happens in DoubleDailyReward.
    if (DoubleRewardBtn) DoubleRewardBtn->onClick->AddListener([] { Rewardad(Reward::DoubleDaily); });
}

void DailyReward::Update() {
    if (!_timerIsReady || _timerComplete || engine().prefs().GetString(PrefKeys::timer).empty()) return;
    // The share is only an estimate between two checks. Reaching zero opens nothing by itself:
    // Check reads the clock again and either opens the panel or sets the share anew.
    _value = _endTime > 0 ? _value - engine().time.deltaTime / static_cast<float>(_endTime) : 0;
    // The share stays at or below zero while a check waits for the clock, so without the test on
    // check_ every frame would start another one.
    if (_value <= 0 && !(check_.IsValid() && !check_.IsDone())) StartCheck();
}

int DailyReward::DueDay() {
    std::int32_t day = engine().prefs().GetInt(PrefKeys::MyDay);
    if (day >= 0 && day < kDays) return day;
    // An old or tampered store: start the week over rather than index outside the calendar.
    fw::Log::Debug("daily reward: stored day " + std::to_string(day) + " is outside 0..6, back to day 1");
    engine().prefs().SetInt(PrefKeys::MyDay, 0);
    return 0;
}

void DailyReward::Refresh() {
    const int day = DueDay();
    if (static_cast<std::size_t>(day) < rewards.size()) {
        reward = rewards[static_cast<std::size_t>(day)];
        if (reward.Noofdaybox) reward.Noofdaybox->SetActive(true);
    }
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (static_cast<int>(i) < day && rewards[i].Noofclaimedbox)
            rewards[i].Noofclaimedbox->SetActive(true);
        rewards[i].status = Status::LOCKED;
    }
    // The store is reset before the second pass because DueDay reads "MyDay" again, and dayCount
    // must be 0 by then or the recursion would not end.
    if (dayCount >= kDays) {
        fw::Log::Debug("zxcvzxz");
        auto& prefs = engine().prefs();
        prefs.SetInt(PrefKeys::DayCount, 0);
        for (int d = 1; d <= kDays; ++d) prefs.SetInt(PrefKeys::Day(d), 0);
        prefs.SetInt(PrefKeys::MyDay, 0);
        dayCount = 0;
        Refresh();
    }
}

// Pays the day that "MyDay" names at this moment, so a caller that moves the calendar on must do
// so afterwards.
void DailyReward::Payout() {
    engine().prefs().SetInt(PrefKeys::DayCount, dayCount);
    const int day = DueDay();
    if (static_cast<std::size_t>(day) >= rewards.size()) {
        fw::Log::Debug("daily reward: the calendar has no entry for day " + std::to_string(day + 1));
    } else if (const RewardStruct& entry = rewards[static_cast<std::size_t>(day)];
               entry.rewardType == MyEnum::COINS) {
        fw::Object* content = DailyRewardPanel ? DailyRewardPanel->GetChild(1) : nullptr;
        fw::Log::Debug((content ? content->name : std::string()) + "Name");
        // Doubling in 64 bits keeps the product exact until it is narrowed: 1,500,000,000 doubled
        // is 3,000,000,000, which a 32-bit integer cannot hold.
        const std::int32_t amount =
            fw::SaturateInt32(std::int64_t{entry.rewardAmount} * (doubleReward ? 2 : 1));
        Game_Money* wallet = game_money ? game_money.Get() : Game_Money::instance.Get();
        if (wallet)
            wallet->Money_Increse(amount);
        else
            fw::Log::Debug("daily reward: no wallet to pay into");
    }
    Refresh();
}

void DailyReward::RestartTimer() {
    // Marks a claim whose time is not known yet. If the application ends before Check has stamped
    // it, the next Start finds text that is not empty, keeps the panel closed and lets a new check
    // do the stamping.
    engine().prefs().SetString(PrefKeys::timer, kStandby);
    StartCheck();
    fw::Log::Debug(std::to_string(dayCount));
}

// Clicks a few milliseconds apart, or Collect then Claim, reach here more than once per opening.
bool DailyReward::TakeClaim() {
    if (!offered_) {
        fw::Log::Debug("daily reward: already claimed");
        return false;
    }
    offered_ = false;
    return true;
}

void DailyReward::RewardClicked() {
    if (!TakeClaim()) return;
    // The day's coins and the calendar's step land together, so a kill between them cannot pay the same
    // day twice.
    fw::PrefGroup claim(engine().prefs());
    Payout();
    RestartTimer();
    // Stored days count from 0, so after the seventh day, 6, the sum is 7 and wraps to 0.
    int next = DueDay() + 1;
    engine().prefs().SetInt(PrefKeys::MyDay, next == kDays ? 0 : next);
    fw::Log::Debug("REWARD GAIN");
}

void DailyReward::ClaimBtn(int) {
    // Read before RewardClicked, which clears the flag. A repeated click still closes the panel
    // but plays no sound.
    const bool claimed = offered_;
    RewardClicked();
    ShowPanel(false);
    if (claimed) PlayCollect();
}

void DailyReward::DoubleRewardBtnListener() { Rewardad(Reward::DoubleDaily); }

void DailyReward::DoubleDailyReward() {
    if (!TakeClaim()) return;
    Vibrationscript::HeavyPulseIfOn();
    doubleReward = true;
    Payout();
    // Only this claim is doubled; a plain claim later in the same visit pays the plain amount.
    doubleReward = false;
    RestartTimer();
    ShowPanel(false);
    PlayCollect();
}

// Setting _timerComplete stops the countdown in Update, and offered_ allows exactly one claim for
// this opening. The raised dayCount reaches the store only when a claim is paid.
void DailyReward::OpenPanel() {
    _timerComplete = true;
    ++dayCount;
    offered_ = true;
    ShowPanel(true);
}

void DailyReward::ShowPanel(bool shown) {
    if (DailyRewardPanel) DailyRewardPanel->SetActive(shown);
}

void DailyReward::PlayCollect() {
    if (collectSound) collectSound->Play();
}

void DailyReward::StartCheck() { check_ = StartSequence(Check()); }

fw::Sequence DailyReward::Check() {
    TimeManager* clock = TimeManager::sharedInstance.Get();
    if (!clock) {
        fw::Log::Debug("daily reward: no clock component, nothing checked");
        co_return;
    }
    co_await clock->StartSequence(clock->getTime());
    // The clock may have been destroyed during the wait, so the pointer from before it must not be
    // used again.
    if (!(clock = TimeManager::sharedInstance.Get())) co_return;

    auto& prefs = engine().prefs();
    // Read after the wait, so that a claim made in the meantime is seen.
    const std::string timer = prefs.GetString(PrefKeys::timer, "");
    if (timer == kStandby) {
        prefs.SetString(PrefKeys::timer, clock->getCurrentTimeNow());
        prefs.SetInt(PrefKeys::date, clock->getCurrentDateNow());
        ConfigureTimer(*clock);
        co_return;
    }
    if (timer.empty()) co_return;  // never claimed: the panel opened at start
    const std::int32_t stored = prefs.GetInt(PrefKeys::date);
    if (!ParseTimeOfDay(timer) || !IsDate(stored)) {
        // An old or tampered store: rather than lock the calendar, the reward is due now.
        fw::Log::Debug("daily reward: unreadable claim time '" + timer + "' or date " +
                       std::to_string(stored) + ", the reward is due");
        OpenPanel();
        co_return;
    }
    // The date decides before the time of day does: after a claim at 23:50, a check at 00:05 on
    // the next date opens the panel although only 15 minutes have passed.
    const int order = CompareDates(clock->getCurrentDateNow(), stored);
    if (order > 0) {
        OpenPanel();
    } else if (order == 0) {
        ConfigureTimer(*clock);
    } else {
        // The device clock was set back before the claim: no countdown runs (nor a check every frame)
        // until a later start finds a date past the claim's.
        _timerIsReady = false;
    }
}

// Expects the claim and the clock to be on the same date, as both calls in Check ensure, so the
// subtraction needs no correction for midnight. With the default wait of 86399 seconds, a claim at
// 10:00:00 seen at 16:00:00 has 21600 elapsed and 64799 left, a share of about 0.75.
void DailyReward::ConfigureTimer(const TimeManager& clock) {
    auto start = ParseTimeOfDay(engine().prefs().GetString(PrefKeys::timer, ""));
    auto now = ParseTimeOfDay(clock.getCurrentTimeNow());
    if (!start || !now) {
        fw::Log::Debug("daily reward: unreadable claim or clock time, the reward is due");
        OpenPanel();
        return;
    }
    _startTime = *start;
    _endTime = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    const std::int64_t elapsed = *now - _startTime;
    _remainingTime = _endTime - elapsed;
    _value = _endTime > 0 ? static_cast<float>(_remainingTime) / static_cast<float>(_endTime) : 0;
    // The default wait can run out on the claim's own date only from 00:00:00 to 23:59:59;
    // otherwise the next date opens the panel. A shorter wait can reopen it on the same day.
    if (elapsed >= _endTime) {
        OpenPanel();
    } else {
        _timerComplete = false;
        _timerIsReady = true;
    }
}

void DailyReward::StartCoinBurst() { StartSequence(SpawnRewardCoins()); }

fw::Sequence DailyReward::SpawnRewardCoins() {
    fw::Object* content = DailyRewardPanel ? DailyRewardPanel->GetChild(1) : nullptr;
    fw::Object* spawner = content ? content->FindChild("CoinSpawner") : nullptr;
    if (!spawner || !coinTemplate) {
        fw::Log::Debug("daily reward: no coin spawner or coin template");
        co_return;
    }
    // A handle, unlike the raw pointer, can be tested after the wait, when the spawner may be
    // gone.
    fw::ObjectHandle spawn = spawner->GetHandle();
    fw::Object& coin = engine().Instantiate(coinTemplate, spawner, "Coin");
    const fw::Vec3 at = spawner->position();
    const float a = engine().random.Range(-140.0f, 140.0f);
    const float b = engine().random.Range(-100.0f, 100.0f);
    coin.SetRotation({});
    coin.SetPosition({at.x + a, at.y + b, at.z});
    co_await fw::WaitSeconds{0.001f};

    if (!spawn) co_return;
    // The coins are gathered as handles before the loop, because it pauses after each one and a
    // coin already in flight may be removed meanwhile.
    std::vector<fw::Handle<CoinCollector>> coins;
    for (CoinCollector* c : spawn->GetComponentsInChildren<CoinCollector>(false))
        coins.push_back(c->HandleTo<CoinCollector>());
    for (auto& c : coins) {
        if (c) c->SetEnabled(true);
        // The pause makes the coins set off one after another instead of all together.
        co_await fw::WaitSeconds{0.001f};
    }
    if (fw::Object* panelContent = DailyRewardPanel ? DailyRewardPanel->GetChild(1) : nullptr)
        panelContent->SetActive(false);
    ShowPanel(false);
}
