/*
 * Drives the roster screen from one choice to the next: selectwolf copies the chosen entry, swaps
 * the display model, refills the stat bars and works out which buttons to show. TryOnce and
 * BuyWeapon change their state first and then go through selectwolf, so the buttons follow the new
 * state. Ownership and the token balance are kept in the preferences, while a try is marked only
 * in the in-memory roster entry.
 */
#include "screens/Wolfselection.h"

#include <cmath>

#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "settings/Mixer.h"

namespace {
void Show(const fw::ObjectHandle& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void Wolfselection::OnCreated() {
    if (!instance) instance = HandleTo<Wolfselection>();
}

void Wolfselection::Start() {
    auto& prefs = engine().prefs();
    // The volumes are applied before the roster check, so a roster that is too short still gets
    // the stored sound levels.
    fw::AudioMixer& out = Mixer::instance ? Mixer::instance->Output() : fw::Audio();
    // A volume never stored plays at full, as the settings screen stores it on its first start.
    out.SetFloat(Mixer::MusicMixerKey, Mixer::VolumeToDecibels(prefs.GetFloat(Mixer::MusicKey, 1.0f)));
    out.SetFloat(Mixer::SoundMixerKey, Mixer::VolumeToDecibels(prefs.GetFloat(Mixer::SoundKey, 1.0f)));

    if (!InRoster(kStartWolf)) {
        fw::Log::Debug("wolf selection: the roster needs at least three wolves");
        return;
    }
    wolfnumber = kStartWolf;
    WolfStruct = wolfstruct[kStartWolf];
    // Written before ShowButtons reads the same flag, so the opening wolf counts as owned even on
    // a first run.
    prefs.SetInt(PrefKeys::WolfNumber(kStartWolf), 1);
    ShowOnly(kStartWolf);
    if (unlockprice) unlockprice->text = std::to_string(WolfStruct.wolfprice);
    FillBars();
    ShowButtons(kStartWolf);
}

void Wolfselection::Update() {
    if (TotalCoins) TotalCoins->text = std::to_string(engine().prefs().GetInt(PrefKeys::TotalCoins));
}

fw::Sequence Wolfselection::FillProgressBar(float delay, float target, float duration,
                                            fw::Handle<fw::Slider> slider) {
    co_await fw::WaitSeconds{delay};
    float elapsed = 0;
    while (elapsed < duration) {
        // From where the bar stands each frame, so it eases out and ends near the target.
        if (slider) slider->SetValue(std::lerp(slider->value(), target, elapsed / duration));
        elapsed += engine().time.deltaTime;
        co_await fw::EndOfFrame{};
    }
}

void Wolfselection::FillBars() {
    StartSequence(
        FillProgressBar(kBarDelay, static_cast<float>(WolfStruct.powerValue), kBarSeconds, powerSlider));
    StartSequence(
        FillProgressBar(kBarDelay, static_cast<float>(WolfStruct.speedValue), kBarSeconds, speedSlider));
    StartSequence(
        FillProgressBar(kBarDelay, static_cast<float>(WolfStruct.healthValue), kBarSeconds, healthSlider));
}

// The chosen model is shown last, so it stays visible even if another entry refers to the same
// object. The index must already be checked with InRoster.
void Wolfselection::ShowOnly(int wolf) {
    for (std::size_t i = 0; i < wolfstruct.size(); ++i)
        if (static_cast<int>(i) != wolf) Show(wolfstruct[i].wolf, false);
    Show(wolfstruct[static_cast<std::size_t>(wolf)].wolf, true);
}

// An owned wolf offers only next, a tried one next and Buy, and any other tryOnce and Buy.
void Wolfselection::ShowButtons(int wolf) {
    const bool owned = engine().prefs().GetInt(PrefKeys::WolfNumber(wolf)) == 1;
    const bool tried = wolfstruct[static_cast<std::size_t>(wolf)].tryonce;
    Show(tryOnce, !owned && !tried);
    Show(next, owned || tried);
    Show(Buy, !owned);
}

void Wolfselection::selectwolf(int wolf) {
    if (!InRoster(wolf)) {
        fw::Log::Debug("wolf selection: no wolf " + std::to_string(wolf) + " in the roster");
        return;
    }
    Show(next, false);
    wolfnumber = wolf;
    WolfStruct = wolfstruct[static_cast<std::size_t>(wolf)];
    ShowOnly(wolf);
    FillBars();
    if (unlockprice) unlockprice->text = std::to_string(WolfStruct.wolfprice);
    ShowButtons(wolf);
}

void Wolfselection::TryOnce() {
    if (!InRoster(wolfnumber)) return;
    // Must be set before selectwolf, because ShowButtons reads it to swap the try button for next.
    wolfstruct[static_cast<std::size_t>(wolfnumber)].tryonce = true;
    fw::Log::Debug("WatchVideo");
    MyGlobalValues::tryoncebool = false;
    MyGlobalValues::tryoncegun = wolfnumber;
    selectwolf(wolfnumber);
    if (ScreenNotice* n = notice.Get()) n->Tell("Yours to try on this visit");
    fw::Log::Debug(std::to_string(wolfnumber));
}

void Wolfselection::BuyWeapon() {
    if (!InRoster(wolfnumber)) return;
    auto& prefs = engine().prefs();
    const std::int32_t balance = prefs.GetInt(PrefKeys::TotalCoins);
    const std::int32_t price = wolfstruct[static_cast<std::size_t>(wolfnumber)].wolfprice;
    fw::Log::Debug(std::to_string(price));
    if (balance < price) {
        fw::Log::Debug("Price not enough");
        // The shortfall is computed in 64 bits: a price of 2000000000 against a balance of
        // -500000000 needs 2500000000, which does not fit in 32.
        if (ScreenNotice* n = notice.Get())
            n->Tell("Not enough roster tokens: " + std::to_string(std::int64_t{price} - balance) +
                    " more needed");
        return;
    }
    {
        // The wolf and its tokens land together, or neither does.
        fw::PrefGroup purchase(prefs);
        prefs.SetInt(PrefKeys::WolfNumber(wolfnumber), 1);
        // A negative price from the scene must not overflow the balance.
        const std::int64_t left = std::int64_t{prefs.GetInt(PrefKeys::TotalCoins)} - price;
        prefs.SetInt(PrefKeys::TotalCoins, fw::SaturateInt32(left));
    }
    // Called after the inner block has closed the preference group, so the buttons are drawn from
    // the finished purchase.
    selectwolf(wolfnumber);
    if (ScreenNotice* n = notice.Get()) n->Tell("Bought: it joins your roster");
}

// The delayed call keeps the pointer and not a copy of the text, so `scene` must outlive the
// delay; both callers pass string literals.
void Wolfselection::LeaveFor(const char* scene) {
    engine().time.timeScale = 1;
    Show(loading, true);
    Invoke([this, scene] { engine().LoadScene(scene); }, kSceneDelay);
}

void Wolfselection::PlayBtn() { LeaveFor("ThemeLevel"); }

void Wolfselection::BackBtn() { LeaveFor("main"); }
