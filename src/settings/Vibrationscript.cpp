/*
 * Loads the stored choice into the shared status at start, and each switching listener then writes
 * preference and status together. The pulse reads only the status, so the two must change as a
 * pair or a tap would feel different from what the next start loads.
 */
#include "settings/Vibrationscript.h"

#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/ui/Image.h"

namespace {

void Paint(const fw::ObjectHandle& button, const std::shared_ptr<const fw::Sprite>& sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<fw::Image>()) image->sprite = sprite;
}

void Paint(const fw::Handle<fw::Text>& label, fw::Color color) {
    if (label) label->color = color;
}

}  // namespace

void Vibrationscript::Start() {
    // With nothing stored the switch starts as on; a stored text other than "true" is shown as
    // off.
    vibrationStatus = engine().prefs().GetString(VibrateKey, "true");
    ShowLook(vibrationStatus.get() == "true");
}

void Vibrationscript::SwitchOn() {
    engine().prefs().SetString(VibrateKey, "true");
    vibrationStatus = "true";
}

void Vibrationscript::VibrationOnBtnListener() {
    SwitchOn();
    VibrationLowBtnListner();
    ShowLook(true);
    // Comes after SwitchOn because the pulse checks the status.
    HeavyPulseIfOn();
}

void Vibrationscript::VibrationOffBtnListener() {
    engine().prefs().SetString(VibrateKey, "false");
    vibrationStatus = "false";
    ShowLook(false);
}

void Vibrationscript::VibrationLowBtnListner() { SwitchOn(); }

void Vibrationscript::VibrationHighBtnListner() { SwitchOn(); }

void Vibrationscript::VibrationMediumBtnListner() {
    // The default is "false" here, unlike in Start, so a missing choice is left unwritten and a
    // stored "false" stays off.
    if (engine().prefs().GetString(VibrateKey, "false") != "false") SwitchOn();
}

void Vibrationscript::HeavyPulseIfOn() {
    if (vibrationStatus.get() == "true") fw::Haptic().HeavyImpact();
}

void Vibrationscript::ShowLook(bool on) {
    Paint(vibrationOnBtn, on ? orangeBtn : blackBtn);
    Paint(vibrationOffBtn, on ? blackBtn : orangeBtn);
    Paint(vibrationOntxt, on ? dark : light);
    Paint(vibrationOfftxt, on ? light : dark);
}
