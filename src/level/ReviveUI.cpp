#include "level/ReviveUI.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "level/Gamemanager.h"
#include "progress/Game_Money.h"

namespace Quillmere {

void ReviveUI::OnEnabled() {
    countDown = timeLimit;
    countDownRunning = true;
    engine().time.timeScale = 0;
    Label();
    Price();
}

void ReviveUI::Price() {
    fw::Text* text = price.Get();
    if (!text) return;
    const Game_Money* wallet = Game_Money::instance.Get();
    const int balance = wallet ? wallet->money : 0;
    text->text = "Pay " + std::to_string(Gamemanager::kRevivePrice) + " coins";
    // Still pressable when short: the press explains itself with the not-enough notice.
    if (balance < Gamemanager::kRevivePrice) text->text += " (you have " + std::to_string(balance) + ")";
}

void ReviveUI::Label() {
    if (fw::Text* text = label.Get())
        text->text =
            "Offer ends in " + std::to_string(static_cast<int>(std::ceil(std::max(countDown, 0.0f)))) + " s";
}

void ReviveUI::Update() {
    if (!countDownRunning) return;
    countDown -= engine().time.unscaledDeltaTime;
    // A time limit of 0 or less runs out at once rather than dividing by it.
    if (fill) fill->SetFillAmount(timeLimit > 0 ? countDown / timeLimit : 0);
    Label();
    if (countDown <= 0) EndCountdown(true);
}

void ReviveUI::Revive() { EndCountdown(false); }

void ReviveUI::EndCountdown(bool failed) {
    if (fill) fill->SetFillAmount(0);
    countDownRunning = false;
    countDown = 0;
    if (fw::Object* notice = popUp.Get()) notice->SetActive(false);
    object().SetActive(false);  // restarts time (OnDisabled) before the failed panel stops it again
    if (!failed) return;
    if (Gamemanager* gm = Gamemanager::instance.Get(); gm && gm->gameFailedpanel)
        gm->gameFailedpanel->SetActive(true);
}

void ReviveUI::OnDisabled() { engine().time.timeScale = 1; }

}  // namespace Quillmere
