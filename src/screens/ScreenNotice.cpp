/*
 * Writes the text, shows the object and leaves the hiding to one sequence held in timer_.
 */
#include "screens/ScreenNotice.h"

#include "engine/Object.h"
#include "engine/ui/Text.h"

void ScreenNotice::Tell(const std::string& text) {
    if (auto* label = GetComponent<fw::Text>()) label->text = text;
    object().SetActive(true);
    // Otherwise the earlier timer would hide the new message early: at 3 seconds, one told 2
    // seconds after another would last 1.
    if (timer_.IsValid()) StopSequence(timer_);
    timer_ = StartSequence(HideLater());
}

fw::Sequence ScreenNotice::HideLater() {
    co_await fw::WaitRealtime{seconds};
    object().SetActive(false);
}
