/*
 * Drives a menu that joins a wolf shop, the wallet labels and the sound, music and vibration
 * settings, all stored in the preferences. Start wires the widgets, then sends the stored volumes
 * through Sounde and Musice, the handlers the sliders also call, so mixer, preference and slider
 * are set in one place. The arrows move Car_NO and pass it to Car_Spown, which sets the shop's
 * widgets from the ownership flag. The money labels hold a copy of the balance, so a change to it
 * here is followed by MoneyUpdate.
 */
#include "screens/UI_Manger.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "screens/WolfPurchase.h"

namespace {

template <class W>
void Show(const fw::Handle<W>& widget, bool shown) {
    if (widget) widget->object().SetActive(shown);
}

void Show(const fw::ObjectHandle& o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class T>
T At(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : T{};
}

// Without a mixer assigned, the volume is set on fw::Audio() instead.
fw::AudioMixer& Out(const std::shared_ptr<fw::AudioMixer>& m) { return m ? *m : fw::Audio(); }

}  // namespace

// Done at creation so that the first Car_Spown, in Start, finds wolf 0 owned.
void UI_Manger::OnCreated() { engine().prefs().SetInt(PrefKeys::BuyCar(0), 1); }

void UI_Manger::Start() {
    engine().time.timeScale = 1;
    Car_Spown(0);
    if (test) {
        // Named so that it lives to the end of the block and spans the write below; an unnamed
        // temporary would be gone before it.
        Game_Money::WalletWrite write;
        engine().prefs().SetInt(PrefKeys::Money, kTestBalance);
    }
    MoneyUpdate();
    if (CarBuyButton) CarBuyButton->onClick->AddCall(*this, &UI_Manger::BuyCar);
    if (Left) Left->onClick->AddCall(*this, &UI_Manger::Previce_Car);
    if (Right) Right->onClick->AddCall(*this, &UI_Manger::Next_Car);
    // Each button switches to the other state.
    if (vibration_Off) vibration_Off->onClick->AddCall(*this, &UI_Manger::vib_on);
    if (vibration_ON) vibration_ON->onClick->AddCall(*this, &UI_Manger::vib_off);
    if (Music) Music->onValueChanged.AddCall(*this, &UI_Manger::Musice);
    if (Sound) Sound->onValueChanged.AddCall(*this, &UI_Manger::Sounde);
    auto& prefs = engine().prefs();
    // A missing key means full volume, while a stored 0 is kept, so a player who muted the sound
    // finds it still muted.
    Sounde(prefs.HasKey(PrefKeys::Sound) ? prefs.GetFloat(PrefKeys::Sound) : 1.0f);
    Musice(prefs.HasKey(PrefKeys::Music) ? prefs.GetFloat(PrefKeys::Music) : 1.0f);
}

void UI_Manger::Update() {
    if (!car_Rotate) return;
    if (fw::Object* car = At(Cars, Car_NO).Get())
        car->localRotation =
            car->localRotation * fw::Quat::AngleAxis(Rotate_Speed * engine().time.deltaTime, {0, 0, 1});
}

void UI_Manger::SetValue(int index, SubClass subClass) {
    if (index < 0) return;
    // Grows the list to reach the index: setting 4 in a list of 2 makes it 5 long, with default
    // entries at 2 and 3.
    if (static_cast<std::size_t>(index) >= Chapter.size())
        Chapter.resize(static_cast<std::size_t>(index) + 1);
    Chapter[static_cast<std::size_t>(index)] = std::move(subClass);
}

// Returns a copy, so changes to it reach Chapter only through SetValue.
UI_Manger::SubClass UI_Manger::GetValue(int index) const { return At(Chapter, index); }

void UI_Manger::MoneyUpdate() {
    const std::string shown = std::to_string(engine().prefs().GetInt(PrefKeys::Money));
    for (auto& label : Money_Text)
        if (label) label->text = shown;
}

void UI_Manger::Money_Increse(std::int32_t Value) {
    auto& prefs = engine().prefs();
    // Added in 64 bits, then limited to the 32-bit range: 2147483000 plus 1000 is stored as
    // 2147483647 instead of wrapping to a negative balance.
    const std::int64_t sum = std::int64_t{prefs.GetInt(PrefKeys::Money)} + Value;
    Game_Money::WalletWrite write;
    prefs.SetInt(PrefKeys::Money, fw::SaturateInt32(sum));
    MoneyUpdate();
}

void UI_Manger::Car_Spown(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= Cars.size()) {
        fw::Log::Debug("garage: no wolf " + std::to_string(value));
        return;
    }
    for (auto& car : Cars) Show(car, false);
    fw::Log::Debug("value" + std::to_string(value));
    const bool owned = engine().prefs().GetInt(PrefKeys::BuyCar(value)) == 1;
    if (owned) engine().prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, value);
    Show(Play, owned);
    Show(CarBuyButton, !owned);
    Show(Test_Drive, !owned);
    Show(CarPriceText, !owned);
    Show(lock_img, !owned);
    // The arrows disappear at the two ends, as browsing does not wrap.
    Show(Left, value != 0);
    Show(Right, value != static_cast<int>(Cars.size()) - 1);
    Show(Cars[static_cast<std::size_t>(value)], true);
    if (CarPriceText) CarPriceText->text = std::to_string(At(CarPrice, value));
    if (Car_Name_Text) Car_Name_Text->text = At(car_Name, value);
    const std::vector<std::int32_t>* stats[] = {&Spacificaion1_value, &Spacificaion2_value,
                                                &Spacificaion3_value};
    for (int i = 0; i < 3; ++i) {
        // Bar and label take the same number, and either may be absent; a wolf without an entry
        // shows 0.
        const std::int32_t stat = At(*stats[i], value);
        if (auto bar = At(Spacification_Slider1, i)) bar->SetValue(static_cast<float>(stat));
        if (auto label = At(Spacification_text1, i)) label->text = std::to_string(stat);
    }
}

void UI_Manger::Next_Car() {
    // Car_Spown does not set Car_NO here, so the counter has to move before the call. The bound
    // check keeps it inside Cars.
    if (Car_NO < static_cast<std::int32_t>(Cars.size()) - 1) Car_Spown(++Car_NO);
}

void UI_Manger::Previce_Car() {
    if (Car_NO > 0) Car_Spown(--Car_NO);
}

void UI_Manger::BuyCar() {
    // A refused purchase leaves the screen as it was.
    if (!PayForWolf(engine().prefs(), Car_NO, At(CarPrice, Car_NO))) return;
    Car_Spown(Car_NO);
    MoneyUpdate();
}

void UI_Manger::vib_on() {
    fw::Log::Debug("=============ON");
    engine().prefs().SetInt(PrefKeys::game_vib, 1);
}

void UI_Manger::vib_off() {
    fw::Log::Debug("=============Off");
    engine().prefs().SetInt(PrefKeys::game_vib, 0);
}

float UI_Manger::VolumeToDecibels(float value) { return fw::SliderDecibels(value, kDecibelFactor); }

void UI_Manger::Sounde(float value) {
    fw::Log::Debug(std::to_string(Sound ? Sound->value() : 0.0f));
    Out(Mixer).SetFloat("RCCVolume", VolumeToDecibels(value));
    engine().prefs().SetFloat(PrefKeys::Sound, value);
    if (Sound) Sound->SetValue(value);
}

void UI_Manger::Musice(float value) {
    Out(MixerMusic).SetFloat("HRVolume", VolumeToDecibels(value));
    engine().prefs().SetFloat(PrefKeys::Music, value);
    if (Music) Music->SetValue(value);
}

void UI_Manger::levelData() {
    // The next chapter opens when the unlocked levels fill every chapter before it exactly.
    std::size_t filled = 0;
    // The last chapter is left out because none follows it. With three chapters of 10 levels, 10
    // and 20 match but 30 does not.
    for (std::size_t c = 0; c + 1 < Chapter.size(); ++c) {
        filled += Chapter[c].level.size();
        // The sign is tested first, since -1 cast to an unsigned type would become a huge number.
        if (unlock_level_NO >= 0 && static_cast<std::size_t>(unlock_level_NO) == filled) {
            fw::Log::Debug("Unlock Next Chapter");
            return;
        }
    }
}

void UI_Manger::loadScene(const std::string& name) {
    if (!engine().HasScene(name)) {
        // The loader would wait for ever on a scene that cannot load.
        fw::Log::Debug("garage: no scene named '" + name + "'");
        return;
    }
    StartSequence(start_Loading(name));
}

// `name` is taken by value because the coroutine keeps running after loadScene has returned; a
// reference could outlive the caller's string.
fw::Sequence UI_Manger::start_Loading(std::string name) {
    auto op = engine().LoadSceneAsync(name);
    Show(Loading_panel, true);
    while (!op->isDone) {
        // Progress of 0.9 counts as a full bar, so 0.45 shows as half, and the clamp holds
        // anything higher at 1.
        if (loading_Slider) loading_Slider->SetValue(fw::Clamp01(op->progress / 0.9f));
        // Gives the frame back between checks; without it the loop would hold up the very frames
        // the load needs to finish.
        co_await fw::NextFrame{};
    }
}
