/*
 * Settles a won level once, when the panel starts. The reward is worked out first, then paid and
 * recorded with the unlocks inside one preference group, and the review prompt follows if Unlock
 * reports the milestone. The doubled reward comes later, through a separate call that relies on
 * the total kept here.
 */
#include "level/Completepanelscript.h"

#include "ads/Reward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/Gamemanager.h"
#include "level/LevelEvents.h"
#include "level/PanelInterstitial.h"
#include "level/StoredCount.h"
#include "progress/PrefKeys.h"
#include "services/InAppReviewScript.h"

namespace {

void SetText(const fw::Handle<fw::Text>& t, int value) {
    if (t) t->text = std::to_string(value);
}

}  // namespace

void Completepanelscript::OnCreated() {
    // The first panel created keeps the place; a later one does not replace a live instance.
    if (!instance) instance = HandleTo<Completepanelscript>();
}

void Completepanelscript::Start() {
    const Gamemanager* gm = Gamemanager::instance.Get();
    // Without a level controller the target is 0 and so is the pay; five animals would give 500.
    const int target = gm ? gm->enemiesToKill : 0;
    SetText(Stat1Text, target);
    SetText(Stat2Text, target);
    totalreward = target * kRewardPerAnimal;
    SetText(Stat3Text, totalreward);
    bool milestone = false;
    {
        // The win's pay and what it unlocks land together: a kill between them would pay a win the
        // campaign does not count, or count one it never paid.
        fw::PrefGroup win(engine().prefs());
        if (game_money) game_money->Money_Increse(totalreward);
        StartSequence(InterstitialAfter(kInterstitialDelay));
        milestone = Unlock();
        GiveSecondWolf();
        EndTry();
    }
    LogLevelEvent("__Win");
    if (milestone) StartSequence(ReviewAfter(kReviewDelay));
}

fw::Sequence Completepanelscript::ReviewAfter(float realSeconds) {
    co_await fw::WaitRealtime{realSeconds};
    if (InAppReviewScript* review = InAppReviewScript::instance.Get())
        review->StartSequence(review->RequestReview());
}

// Counts a win only when the level played is the newest one unlocked. Winning level 3 with 3
// stored raises it to 4, so a replay of 3 no longer matches. The milestone is tested for equality,
// so later wins do not report it again.
bool Completepanelscript::Unlock() {
    auto& prefs = engine().prefs();
    if (prefs.GetInt(PrefKeys::Chapter1lvlunlock) != prefs.GetInt(PrefKeys::levelNo)) return false;
    const int unlocked = IncrementStored(PrefKeys::Chapter1lvlunlock);
    fw::Log::Debug(std::to_string(unlocked) + " E ");
    return IncrementStored(PrefKeys::Level) == kReviewAtLevelsWon;
}

void Completepanelscript::GiveSecondWolf() {
    auto& prefs = engine().prefs();
    // An owner of wolf 1 keeps the current selection and sees no unlock panel.
    if (prefs.GetInt(PrefKeys::levelNo) != kSecondWolfLevel || prefs.GetInt(PrefKeys::BuyCar(1)) == 1) return;
    prefs.SetInt(PrefKeys::BuyCar(1), 1);
    if (fw::Object* panel = unlockpanel.Get()) panel->SetActive(true);
    prefs.SetInt(PrefKeys::SelectedPlayerCarIndex, 1);
}

void Completepanelscript::EndTry() {
    auto& prefs = engine().prefs();
    if (prefs.GetInt(PrefKeys::test) != 1) return;
    int owned = 0;
    // Picks the lowest-numbered wolf owned, including one given just before, or 0 when none is.
    for (int wolf = 1; wolf <= kLastTriedWolfCheck && owned == 0; ++wolf)
        if (prefs.GetInt(PrefKeys::BuyCar(wolf)) == 1) owned = wolf;
    prefs.SetInt(PrefKeys::SelectedPlayerCarIndex, owned);
}

void Completepanelscript::dblreward() { Gamemanager::Rewardad(Reward::DoubleComplete); }

void Completepanelscript::reward2xcomplete() {
    fw::Log::Debug("dblreward");
    // Pays the same sum a second time, so the text shows the total of both: 500 becomes 1000. The
    // button is then hidden.
    if (game_money) game_money->Money_Increse(totalreward);
    SetText(Stat3Text, totalreward * 2);
    if (fw::Object* button = dblrewardbtn.Get()) button->SetActive(false);
}
