// A stat bar's number beside it: the bar's value, whole, kept up as the bar changes with the wolf shown.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class StatValue : public fw::Component {
public:
    fw::Handle<fw::Slider> bar;
    fw::Handle<fw::Text> label;

    void Update() override;
};
