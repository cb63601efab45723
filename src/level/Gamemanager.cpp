/*
 * Enabling the controller starts a level play: the stored "Revive" answer decides whether the kill
 * count and eaten list carry over, then quality and level are set up. Buttons and scene events
 * drive it from there. An eat raises MyGlobalValues::enemyKilled and, when that equals the target,
 * starts the completion. Delayed steps run as sequences on this component. Exits that load a scene
 * go through Leave, which writes "Revive" before loading, so the next OnEnabled can tell a resumed
 * play from a fresh one.
 */
#include "level/Gamemanager.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/Reward.h"
#include "campaign/LevelTable.h"
#include "engine/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/LevelEvents.h"
#include "level/StoredCount.h"
#include "progress/Game_Money.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "services/AnalyticsManager.h"
#include "settings/Vibrationscript.h"

namespace {

void Show(const fw::ObjectHandle& o, bool shown) {
    if (fw::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void Gamemanager::OnCreated() {
    if (!instance) instance = HandleTo<Gamemanager>();
}

void Gamemanager::OnEnabled() {
    // A failed panel leaves the game stopped; a level play always starts at normal speed.
    engine().time.timeScale = 1;
    // Anything but exactly "No" keeps both. They are cleared together because the count and the
    // list of eaten animals must describe the same play.
    if (engine().prefs().GetString(PrefKeys::Revive) == "No") {
        MyGlobalValues::enemyKilled = 0;
        eatenAnimals.ref().clear();
    }
    PerformanceSetup();
    if (fw::Button* b = eatBtn.Get()) {
        fw::Handle<Gamemanager> self = HandleTo<Gamemanager>();
        // The listener holds a handle instead of `this`, so a press that arrives after the
        // controller is gone does nothing.
        eatListener_ = b->onClick->AddListener([self] {
            if (Gamemanager* g = self.Get()) g->Eatbtn();
        });
        // eatBtn is public and may be pointed elsewhere later; OnDisabled must remove the listener
        // from the button that got it.
        listenedButton_ = eatBtn;
    }
}

void Gamemanager::OnDisabled() {
    // However the play ends, a revive video still showing must not pay the next one.
    AdManager::DropPendingReward(Reward::Revive);
    if (fw::Button* b = listenedButton_.Get()) b->onClick->RemoveListener(eatListener_);
    listenedButton_.Reset();
}

void Gamemanager::Update() {
    if (TotalAnimals) TotalAnimals->text = std::to_string(enemiesToKill);
}

// ------------------------------------------------------------------ set-up

void Gamemanager::PerformanceSetup() {
    fw::DeviceState& d = engine().device;
    d.vSyncCount = 0;
    d.targetFrameRate = 60;
    const int memoryMB = d.systemMemoryMB;
    // 2048 MB still gets the lowest preset and the reduced resolution, 4095 gets preset 2, and
    // 4096 is the first to get preset 3.
    if (memoryMB <= 2048) {
        d.SetQualityLevel(0);
        d.SetResolution(800, 480, true);
    } else if (memoryMB <= 4095) {
        d.SetQualityLevel(2);
    } else {
        d.SetQualityLevel(3);
    }
    LevelSetup();
}

int Gamemanager::WolfInPlay() {
    auto& prefs = engine().prefs();
    const int wolf = prefs.GetInt(PrefKeys::SelectedPlayerCarIndex);
    if (playerwolf.empty()) {
        fw::Log::Error("level: the scene has no wolves");
        return -1;
    }
    // With three wolves, 0 to 2 pass; 3 or -1 becomes 0 and is stored, so the next call finds a
    // valid index.
    if (wolf >= 0 && static_cast<std::size_t>(wolf) < playerwolf.size()) return wolf;
    fw::Log::Error("level: stored wolf " + std::to_string(wolf) + " does not exist; playing wolf 0");
    prefs.SetInt(PrefKeys::SelectedPlayerCarIndex, 0);
    return 0;
}

int Gamemanager::LevelInPlay() {
    auto& prefs = engine().prefs();
    const int stored = prefs.GetInt(PrefKeys::levelNo);
    const int last = static_cast<int>(gameLvls.size()) - 1;
    // An empty table makes `last` -1; raising it to 0 keeps the clamp's bounds in order. With 10
    // rows, a stored 12 becomes 9 and -4 becomes 0.
    const int level = std::clamp(stored, 0, std::max(last, 0));
    if (level != stored) {
        fw::Log::Error("level: stored level " + std::to_string(stored) +
                       " is outside the table; playing level " + std::to_string(level));
        prefs.SetInt(PrefKeys::levelNo, level);
    }
    return level;
}

void Gamemanager::LevelSetup() {
    const int wolf = WolfInPlay();
    fw::Object* wolfObject = wolf >= 0 ? playerwolf[static_cast<std::size_t>(wolf)].Get() : nullptr;
    if (wolfObject) wolfObject->SetActive(true);

    if (gameLvls.empty()) {
        fw::Log::Error("level: the scene has no level table");
        return;
    }
    const int level = LevelInPlay();
    const int theme = fw::campaign::ThemeOfLevel(level);
    if (theme < fw::campaign::kThemeCount) {
        const auto t = static_cast<std::size_t>(theme);
        if (t < mySkyBox.size()) engine().device.skyMaterial = mySkyBox[t];
        if (t < Enviorment.size()) Show(Enviorment[t], true);
    }

    // Must come before the copy below: makeLevel gets the row by reference and may fill it, while
    // gameLvl no longer follows the row once copied.
    if (makeLevel) makeLevel(level, gameLvls[static_cast<std::size_t>(level)]);
    gameLvl = gameLvls[static_cast<std::size_t>(level)];
    Show(gameLvl.lvl, true);
    enemiesToKill = static_cast<int>(gameLvl.animal.size());
    if (TotalAnimals) TotalAnimals->text = std::to_string(enemiesToKill);
    // The bar starts at the kills already made: resuming with 2 of 5 eaten, it runs from 2 to 5.
    if (fw::Slider* bar = achievmentSlider.Get()) {
        bar->minValue = static_cast<float>(MyGlobalValues::enemyKilled.get());
        bar->maxValue = static_cast<float>(enemiesToKill);
        bar->SetValue(bar->value());  // the bounds moved: settle the value inside them
    }
    ShowKillCount();
    if (mapCanvasSetting) mapCanvasSetting->radarRadius = kRadarRadius;
    const int light = LightSettingFor(gameLvl.dayTime);
    // A level without its own lighting gives -1 and leaves the scene's lights as they are.
    if (light >= 0 && static_cast<std::size_t>(light) < LightSettings.size())
        Show(LightSettings[static_cast<std::size_t>(light)], true);

    if (wolfObject && gameLvl.startingPoint) {
        wolfObject->SetPosition(gameLvl.startingPoint->position());
        wolfObject->SetRotation(gameLvl.startingPoint->rotation());
    }
    if (wolf >= 0) {
        const std::string selected = AnalyticsManager::PlayerSelectedEvent(wolf);
        fw::Analytics().LogEvent(selected);
        fw::Log::Debug(selected);
    }
    LogLevelEvent("__Start");
}

void Gamemanager::ShowKillCount() {
    if (AnimalKilled) AnimalKilled->text = std::to_string(MyGlobalValues::enemyKilled.get());
}

// ------------------------------------------------------------------ eating

void Gamemanager::Eatbtn() {
    fw::Log::Debug("safasfsafasfa");
    Vibrationscript::HeavyPulseIfOn();
    if (eatsound) eatsound->Play();
    MyGlobalValues::enemyKilled = MyGlobalValues::enemyKilled.get() + 1;
    ShowKillCount();
    Show(achievmentpanel, true);
    const int count = MyGlobalValues::enemyKilled;
    // The bar moves only after a second, towards the count as it stood at this press.
    StartSequence(FillProgressBar(1, static_cast<float>(count), 2, achievmentSlider));
    // Equality only: a count already past the target never completes the level.
    const Gamemanager* live = instance ? instance.Get() : this;
    // With a target of 5, the fifth eat starts the completion; the fourth only shows progress.
    if (live->enemiesToKill == count) GameCompleteFun();
    // Runs on the winning eat too: the achievement panel closes after 2 seconds, one second before
    // the complete panel opens.
    StartSequence(EatClosing());
}

fw::Sequence Gamemanager::FillProgressBar(float delay, float target, float duration,
                                          fw::Handle<fw::Slider> bar) {
    co_await fw::WaitSeconds{delay};
    float elapsed = 0;
    while (elapsed < duration) {
        // Looked up again on each pass, as the slider may be destroyed while the sequence waits.
        fw::Slider* s = bar.Get();
        if (!s) co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Moves by a share of the distance still left: halfway through, a bar at 2 with target 4
        // steps to 3. A duration of 0 never enters the loop, so nothing divides by it.
        s->SetValue(s->value() + (target - s->value()) * t);
        elapsed += engine().time.deltaTime;
        co_await fw::EndOfFrame{};
    }
}

fw::Sequence Gamemanager::EatClosing() {
    co_await fw::WaitSeconds{2};
    if (eatsound) eatsound->Play();
    Show(achievmentpanel, false);
}

void Gamemanager::MarkEaten(int animalIndex) {
    if (!WasEaten(animalIndex)) eatenAnimals.ref().push_back(animalIndex);
}

bool Gamemanager::WasEaten(int animalIndex) {
    const auto& eaten = eatenAnimals.get();
    return std::find(eaten.begin(), eaten.end(), animalIndex) != eaten.end();
}

// ------------------------------------------------------------------ revive

void Gamemanager::ReviveFun() {
    Show(UiPanel, false);
    StartSequence(ShowAfter(gameRevivepanel, kReviveOfferDelay));
}

void Gamemanager::ReviveResumeFunforcoins() {
    Game_Money* wallet = Game_Money::instance.Get();
    if (!wallet) {
        fw::Log::Debug("no coin wallet in the scene");
        return;
    }
    // A balance of exactly 100 is enough; 99 opens the notice and leaves the wallet and the level
    // play untouched.
    if (wallet->money < kRevivePrice) {
        fw::Log::Debug("not enough Cash");
        Show(notenoughPanel, true);
        return;
    }
    // The price and the revive it buys land together, or neither does.
    fw::PrefGroup revive(engine().prefs());
    wallet->Money_decrese(kRevivePrice);
    // Still inside the group's scope, so the "Revive" write in Leave belongs to the same group as
    // the payment.
    Leave("Yes", "");
}

void Gamemanager::ReviveResumeFun() { Rewardad(Reward::Revive); }

void Gamemanager::rewardReviveResumeFun() {
    // Catches a reward that comes between Leave and the scene load. Without it, a player who
    // pressed Home would have "No" overwritten by "Yes" and this scene reloaded.
    if (leaving_) {
        fw::Log::Debug("revive reward for a level play that has ended; dropped");
        return;
    }
    Leave("Yes", "");
}

// ------------------------------------------------------------------ endings

void Gamemanager::GameCompleteFun() {
    Show(UiPanel, false);
    if (mapCanvas) mapCanvas->Hide();
    // Written now, not after the delay, so a play cut off before the panel opens still leaves the
    // next one to start from zero.
    engine().prefs().SetString(PrefKeys::Revive, "No");
    StartSequence(ShowAfter(gameCompletepanel, kCompleteDelay));
}

void Gamemanager::GameoverFun() {
    engine().prefs().SetString(PrefKeys::Revive, "No");
    Show(gameFailedpanel, true);
}

void Gamemanager::Homebtn() {
    fw::Analytics().LogEvent(AnalyticsManager::Abandon);
    fw::Log::Debug("Abandon");
    Leave("No", "main");
}

void Gamemanager::skipbtn() { Rewardad(Reward::SkipLevelPlay); }

void Gamemanager::rewardskipbtngameplay() {
    auto& prefs = engine().prefs();
    // Covers the unlock, the level change and the write in Leave, on both paths out of this
    // function.
    fw::PrefGroup skip(prefs);
    prefs.SetString(PrefKeys::Revive, "No");
    IncrementStored(PrefKeys::Chapter1lvlunlock);
    // Added as long long, since a stored value at the int limit would overflow. With 10 rows,
    // level 8 moves on to 9, while 9 gives 10 and goes to level selection.
    const long long next = prefs.GetInt(PrefKeys::levelNo) + 1LL;
    if (next >= static_cast<long long>(gameLvls.size())) {
        // Past the last level there is no row to build: the campaign is done. The last level stays
        // chosen and level selection opens with it unlocked.
        fw::Log::Debug("last level skipped");
        Leave("No", "ThemeLevel");
        return;
    }
    prefs.SetInt(PrefKeys::levelNo, static_cast<int>(next));
    Leave("No", "");
}

void Gamemanager::Restartbtn() { Leave("No", ""); }

void Gamemanager::Nextbtn() {
    const int won = engine().prefs().GetInt(PrefKeys::levelNo);
    // Stored levels 3, 6 and 9 lead to "AnimalSelection"; 0, 1, 2 and 4 lead to "ThemeLevel". Zero
    // needs its own test because it also divides by 3.
    Leave("No", won != 0 && won % 3 == 0 ? "AnimalSelection" : "ThemeLevel");
}

void Gamemanager::Leave(const char* revive, const std::string& scene) {
    leaving_ = true;
    AdManager::DropPendingReward(Reward::Revive);
    engine().prefs().SetString(PrefKeys::Revive, revive);
    // The panel that led here may have stopped the game.
    engine().time.timeScale = 1;
    if (scene.empty())
        engine().LoadScene(engine().activeSceneIndex());
    else
        engine().LoadScene(scene);
}

// ------------------------------------------------------------------ jump, ads, panels

void Gamemanager::jumpbtnfun() {
    StartSequence(JumpLockout());
    if (jumpBtn) jumpBtn->interactable = false;
    Show(joystick, false);
}

fw::Sequence Gamemanager::JumpLockout() {
    // Scaled time, so a pause prolongs the lockout.
    co_await fw::WaitSeconds{1};
    if (jumpBtn) jumpBtn->interactable = true;
    Show(joystick, true);
}

// The panel handle is taken by value because the sequence outlives the call that started it.
fw::Sequence Gamemanager::ShowAfter(fw::ObjectHandle panel, float seconds) {
    co_await fw::WaitSeconds{seconds};
    Show(panel, true);
}

void Gamemanager::Rewardad(int reward) { AdManager::Rewardad(reward); }
