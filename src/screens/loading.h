// The loading overlay every screen shows before a scene change: the first time its object is shown it
// fakes a three-second progress bar, shows the percentage, and loads `sceneName` once the bar passes 90.
// It also switches the debug log off for the rest of the run (a --verbose run pins it on).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class loading : public fw::Component {
public:
    static inline fw::Handle<loading> instance;

    fw::Handle<fw::Slider> loading_Slider;  // its range must reach 100
    fw::Handle<fw::Text> loadingPercentage;
    std::string sceneName;

    static constexpr float kFillSeconds = 3.0f;

    void OnCreated() override;
    void Start() override;

private:
    fw::Sequence FillSlider(fw::Handle<fw::Slider> s, float D);
};
