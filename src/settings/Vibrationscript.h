// The vibration switch: two buttons, on and off, the selected one highlighted. The choice is stored
// under "Vibrate"; the class-wide status tells every screen whether to pulse. Until a settings screen
// has started in this run the status is empty, which counts as off.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RunValue.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

class Vibrationscript : public fw::Component {
public:
    static inline fw::RunValue<std::string> vibrationStatus{""};
    static constexpr const char* VibrateKey = "Vibrate";

    fw::ObjectHandle vibrationOnBtn, vibrationOffBtn;  // objects carrying a button and its image
    fw::Handle<fw::Text> vibrationOntxt, vibrationOfftxt;
    fw::Color dark, light;                                  // label of the selected / the other button
    std::shared_ptr<const fw::Sprite> orangeBtn, blackBtn;  // image of the selected / the other button

    void Start() override;

    void VibrationOnBtnListener();
    void VibrationOffBtnListener();
    void VibrationLowBtnListner();
    void VibrationHighBtnListner();
    void VibrationMediumBtnListner();

    // The game's one haptic pulse, played only while the status is "true".
    static void HeavyPulseIfOn();

private:
    void SwitchOn();
    void ShowLook(bool on);
};
