#include "level/ReviveUI.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "level/Gamemanager.h"

namespace Quillmere {

void ReviveUI::OnEnabled() {
    countDown = timeLimit;
    countDownRunning = true;
    engine().time.timeScale = 0;
    Label();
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
    object().SetActive(false);  // restarts time (OnDisabled) before the failed panel stops it again
    if (!failed) return;
    if (Gamemanager* gm = Gamemanager::instance.Get(); gm && gm->gameFailedpanel)
        gm->gameFailedpanel->SetActive(true);
}

void ReviveUI::OnDisabled() { engine().time.timeScale = 1; }

}  // namespace Quillmere
