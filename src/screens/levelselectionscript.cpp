/*
 * Turns the stored level counter into the look of the level buttons, and moves that counter when a
 * level is skipped. Start counts the buttons before SetupLevelUi, which compares the counter with
 * that count, and ReAssign then works from the capped counter. A rewarded skip raises the counter
 * and goes through Staythere and ReAssign to redraw the screen.
 */
#include "screens/levelselectionscript.h"

#include <algorithm>
#include <cstdint>

#include "ads/AdManager.h"
#include "ads/Reward.h"
#include "campaign/LevelTable.h"
#include "engine/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "progress/PrefKeys.h"
#include "screens/CampaignEnding.h"
#include "services/AnalyticsManager.h"
#include "settings/Vibrationscript.h"

namespace {

// Levels count from 0, so showing this one takes at least thirty buttons.
constexpr std::int32_t kLastLevel = 29;

void Show(fw::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

void Paint(fw::Object* label, fw::Color c) {
    if (auto* t = label ? label->GetComponent<fw::Text>() : nullptr) t->color = c;
}

// A null parent gives a null child, so lookups can be nested without a check at each step.
fw::Object* Child(fw::Object* o, std::size_t i) { return o ? o->GetChild(i) : nullptr; }

}  // namespace

void levelselectionscript::OnCreated() {
    if (!instance) instance = HandleTo<levelselectionscript>();
}

void levelselectionscript::OnEnabled() { engine().prefs().SetString(PrefKeys::Revive, PrefKeys::ReviveNo); }

void levelselectionscript::Start() {
    btn = static_cast<std::int32_t>(Buttons.size());
    SetupLevelUi();
    ReAssign();
    engine().time.timeScale = 1;
}

void levelselectionscript::Update() { fw::Log::Debug(std::to_string(Counter())); }

// Read from the preferences on each call, so code that has just capped or raised the counter sees
// the new value at once.
std::int32_t levelselectionscript::Counter() { return engine().prefs().GetInt(PrefKeys::Chapter1lvlunlock); }

void levelselectionscript::SetupLevelUi() {
    auto& prefs = engine().prefs();
    if (Counter() >= kLastLevel) prefs.SetInt(PrefKeys::Chapter1lvlunlock, kLastLevel);
    if (Counter() >= btn) return;  // fewer buttons than levels open: leave them as authored
    fw::Log::Debug("A");
    // Every open level first gets the current look, which also removes its lock and makes it
    // clickable; the completed look then changes only what differs. With a counter of 3, levels 0
    // to 2 end up completed and level 3 stays current.
    for (std::int32_t i = 0; i <= Counter(); ++i) {
        fw::Log::Debug("B");
        ShowCurrentLook(static_cast<std::size_t>(i));
        if (i != Counter()) {
            fw::Log::Debug("yahan per last level hai ");
            ShowCompletedLook(static_cast<std::size_t>(i));
        }
    }
}

void levelselectionscript::ShowCurrentLook(std::size_t i) {
    if (i < Lock.size()) Show(Lock[i].Get(), false);
    fw::Object* button = i < Buttons.size() ? Buttons[i].Get() : nullptr;
    if (!button) return;
    if (auto* b = button->GetComponent<fw::Button>()) b->interactable = true;
    fw::Object* panel = Child(button, 2);
    Show(Child(panel, 2), true);
    Show(Child(panel, 0), true);
    if (auto* image = panel ? panel->GetComponent<fw::Image>() : nullptr) image->SetEnabled(true);
    Show(Child(button, 1), true);
    Show(Child(panel, 3), true);
    Paint(Child(panel, 0), Unselectedcolor);
    Paint(Child(panel, 1), Unselectedcolor);
}

void levelselectionscript::ShowCompletedLook(std::size_t i) {
    fw::Object* button = i < Buttons.size() ? Buttons[i].Get() : nullptr;
    if (!button) return;
    fw::Object* panel = Child(button, 2);
    Show(panel, true);
    Show(Child(panel, 2), false);
    // Only the image component is switched off. The panel object stays active because it carries
    // the two labels painted below.
    if (auto* image = panel ? panel->GetComponent<fw::Image>() : nullptr) image->SetEnabled(false);
    Show(Child(button, 1), false);
    Show(Child(panel, 3), false);
    Paint(Child(panel, 0), selectedcolor);
    Paint(Child(panel, 1), selectedcolor);
}

void levelselectionscript::ReAssign() {
    auto& prefs = engine().prefs();
    const std::int32_t U = Counter();
    // A counter of 3 means the fourth level is open. The bought flag also makes this a one-time
    // grant: once it is 1, the notice stays away and the player's own choice of wolf is not
    // overwritten.
    if (U >= 3 && prefs.GetInt(PrefKeys::BuyCar(1)) != 1) {
        Show(UnlockSecondwolf.Get(), true);
        prefs.SetInt(PrefKeys::BuyCar(1), 1);
        prefs.SetInt(PrefKeys::SelectedPlayerCarIndex, 1);
    }
    auto* bar = naam ? naam->GetComponent<fw::Scrollbar>() : nullptr;
    if (!bar) return;
    // The list opens on the page of the newest open level's theme (one past the last: the last page).
    constexpr float kPageAt[fw::campaign::kThemeCount] = {0, 0.5f, 0.99f};
    // The clamp keeps the theme inside kPageAt, so theme 1 opens at 0.5. A counter above
    // kLevelCount leaves the bar where it is.
    if (U <= fw::campaign::kLevelCount)
        bar->SetValue(kPageAt[std::clamp(fw::campaign::ThemeOfLevel(U), 0, fw::campaign::kThemeCount - 1)]);
}

void levelselectionscript::stageFun(int lvl) {
    Vibrationscript::HeavyPulseIfOn();
    fw::Analytics().LogEvent(AnalyticsManager::MenuEnd);
    fw::Log::Debug("MenuEnd");
    if (AdManager::HasNetwork()) {
        if (AdManager* ads = AdManager::instance.Get())
            ads->ShowInterstitialAd();
        else
            fw::Log::Debug("level selection: no ad manager for the interstitial");
    }
    // Stored before the overlay appears, since the overlay is what leads on to the gameplay scene;
    // nothing here loads it directly.
    engine().prefs().SetInt(PrefKeys::levelNo, lvl);
    Show(loading.Get(), true);
}

void levelselectionscript::BackBtn() {
    engine().time.timeScale = 1;
    Show(loading.Get(), true);
    // The loading component fills its bar in 3 seconds and loads its own scene past 90, at about
    // 2.7 seconds, so this delay of 2.5 has to stay shorter than that.
    Invoke([this] { engine().LoadScene("AnimalSelection"); }, kBackSeconds);
}

void levelselectionscript::Rewardad(int reward) { AdManager::Rewardad(reward); }

// Only asks for the video; the counter moves in rewardskipLevelBtn.
void levelselectionscript::skipLevelBtn() { Rewardad(Reward::SkipLevel); }

void levelselectionscript::rewardskipLevelBtn() {
    const std::int32_t counter = Counter();
    // A tampered counter at the top of the range stays there instead of overflowing.
    engine().prefs().SetInt(PrefKeys::Chapter1lvlunlock, counter < INT32_MAX ? counter + 1 : counter);
    // Skipping the last level is the campaign's end, not a video watched for nothing.
    if (CampaignEnding* ending = CampaignEnding::instance.Get()) ending->ShowIfFinished();
    // Comes after the ending check, which has to see the raised counter: with thirty buttons, a
    // skip from 29 stores 30, and Staythere puts it back to 29.
    Staythere();
    ReAssign();
}

void levelselectionscript::Staythere() {
    fw::Log::Debug(std::to_string(Counter()));
    // Without this step SetupLevelUi would return early for a counter past the last button and
    // redraw nothing.
    if (Counter() >= btn) engine().prefs().SetInt(PrefKeys::Chapter1lvlunlock, btn - 1);
    SetupLevelUi();
}
