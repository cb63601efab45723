// A short message on a screen: what a tap did, or why it did nothing (a purchase short of coins, a
// purchase made, a trial granted). It sits on its text's object, shows for `seconds` of real time and
// hides again; a new message restarts the time.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

class ScreenNotice : public fw::Component {
public:
    float seconds = 3;

    void Tell(const std::string& text);

private:
    fw::Sequence HideLater();
    fw::SequenceHandle timer_;
};
