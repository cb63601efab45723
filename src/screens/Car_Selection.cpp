/*
 * Runs a wolf shop on top of the stored preferences. Start, the arrows and a purchase all go
 * through Car_Spown, which sets the model, price, bars and buttons from the ownership flag. Coins
 * and ownership live in the preferences, not in the component, so after a purchase the widgets
 * have to be refreshed by Car_Spown, lock_check and the wallet's MoneyUpdate. A trial changes the
 * selection and leaves the ownership flag alone.
 */
#include "screens/Car_Selection.h"

#include "ads/AdManager.h"
#include "ads/Reward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "screens/WolfPurchase.h"
#include "settings/Vibrationscript.h"

namespace {

void Show(fw::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class W>
void Show(const fw::Handle<W>& widget, bool shown) {
    if (widget) widget->object().SetActive(shown);
}

// An index outside the list gives a default value, such as 0 for a stat or an empty handle for a
// bar, so a list may be shorter than Cars.
template <class T>
T At(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

void Car_Selection::Start() {
    instance = HandleTo<Car_Selection>();
    auto& prefs = engine().prefs();
    prefs.SetInt(PrefKeys::test, 0);
    // Has to come before Car_Spown(0), which reads this flag to choose between Play and the buy
    // button.
    prefs.SetInt(PrefKeys::BuyCar(0), 1);
    Car_Spown(0);
    if (CarBuyButton) CarBuyButton->onClick->AddCall(*this, &Car_Selection::BuyCar);
    lock_check();
}

bool Car_Selection::Owned(int wolf) { return engine().prefs().GetInt(PrefKeys::BuyCar(wolf)) == 1; }

void Car_Selection::Car_Spown(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= Cars.size()) {
        fw::Log::Debug("showroom: no wolf " + std::to_string(value));
        return;
    }
    Car_NO = value;
    test = value;
    // Hiding every model first leaves just one on show, whichever was shown before.
    for (auto& car : Cars) Show(car.Get(), false);
    fw::Object* pricePanel = CarPriceText ? CarPriceText->object().parent() : nullptr;
    const bool owned = Owned(value);
    // Browsing past a wolf that is not owned leaves the earlier selection stored.
    if (owned) engine().prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, value);
    Show(Play, owned);
    Show(CarBuyButton, !owned);
    Show(Test_Drive, !owned);
    Show(pricePanel, !owned);
    Show(Cars[static_cast<std::size_t>(value)].Get(), true);
    if (CarPriceText) CarPriceText->text = std::to_string(At(CarPrice, value));
    const std::vector<std::int32_t>* stats[] = {&Spacificaion1_value, &Spacificaion2_value,
                                                &Spacificaion3_value};
    for (int bar = 0; bar < 3; ++bar)
        if (auto slider = At(Spacification_Slider1, bar))
            slider->SetValue(static_cast<float>(At(*stats[bar], value)));
}

void Car_Selection::lock_check() {
    for (std::size_t i = 0; i < lock_img.size(); ++i) Show(lock_img[i].Get(), !Owned(static_cast<int>(i)));
}

void Car_Selection::Next_Car() {
    if (Car_NO < static_cast<std::int32_t>(Cars.size()) - 1) Car_Spown(Car_NO + 1);
}

void Car_Selection::Previce_Car() {
    if (Car_NO > 0) Car_Spown(Car_NO - 1);
}

void Car_Selection::Update() {
    if (!car_Rotate) return;
    // Multiplying on the right turns the model about its own axis. At 30 degrees per second, a
    // frame of 0.02 s adds 0.6 degrees.
    if (fw::Object* car = At(Cars, Car_NO).Get())
        car->localRotation =
            car->localRotation * fw::Quat::AngleAxis(Rotate_Speed * engine().time.deltaTime, {0, 0, 1});
}

std::string Car_Selection::NameOf(int wolf) const {
    const std::string name = At(CarNames, wolf);
    return name.empty() ? "Wolf " + std::to_string(wolf + 1) : name;
}

void Car_Selection::Tell(const std::string& text) {
    if (ScreenNotice* n = notice.Get()) n->Tell(text);
}

void Car_Selection::BuyCar() {
    fw::Log::Debug("yahan per aaya hai!");
    // Taken in 64 bits so the subtraction cannot overflow. A price of 500 with 320 coins leaves
    // 180 to find; at 0 or below, a refusal was not for want of coins and no notice is given.
    const std::int64_t short_ = std::int64_t{At(CarPrice, Car_NO)} - engine().prefs().GetInt(PrefKeys::Money);
    if (!PayForWolf(engine().prefs(), Car_NO, At(CarPrice, Car_NO))) {
        if (short_ > 0) Tell("Not enough coins: " + std::to_string(short_) + " more needed");
        return;
    }
    Tell(NameOf(Car_NO) + " joins your pack!");
    if (fw::AudioSource* cheer = celebrate.Get()) cheer->Play();
    fw::Log::Debug("yahan per aaya hai dbara!");
    fw::Log::Debug(std::to_string(Car_NO));
    // Shows the same wolf again so that its ownership flag is read afresh, which swaps the offer
    // for Play and stores the selection once the flag is 1.
    Car_Spown(Car_NO);
    lock_check();
    if (Game_Money* wallet = Game_Money::instance.Get()) wallet->MoneyUpdate();
}

void Car_Selection::Rewardad(int reward) { AdManager::Rewardad(reward); }

void Car_Selection::testdrive() { Rewardad(Reward::TestDrive); }

void Car_Selection::rewardtestdrive() {
    engine().prefs().SetInt(PrefKeys::test, 1);
    Show(CarBuyButton, false);
    Show(Play, true);
    // `test` follows each wolf put on show, so the trial goes to the one showing when the reward
    // arrives, even if another was showing when the video was requested.
    engine().prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, test);
    // The offer, the price and the badge stay: the wolf is still for sale. The notice says what was granted.
    Tell(NameOf(test) + " is yours for one level");
}

void Car_Selection::Playbtn() {
    Show(loading.Get(), true);
    Vibrationscript::HeavyPulseIfOn();
}

void Car_Selection::BackBtn() {
    engine().time.timeScale = 1;
    Show(loading.Get(), true);
    Invoke([this] { engine().LoadScene("main"); }, kBackSeconds);
}
