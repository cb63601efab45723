/*
 * Answers the first call of Fall with the die clip, the cry and the message, then hides the
 * message after a wait; later calls do nothing.
 */
#include "wildlife/WolfFall.h"

#include "engine/Animation.h"

void WolfFall::Fall() {
    if (fallen_) return;
    fallen_ = true;
    if (auto* anim = GetComponent<fw::Animation>(); anim && anim->State(kDieClip))
        anim->CrossFade(kDieClip, 0.1f);
    if (auto* voice = GetComponent<fw::AudioSource>(); voice && cry) voice->PlayOneShot(cry);
    if (fw::Object* text = message.Get()) {
        text->SetActive(true);
        StartSequence(HideMessage());
    }
}

fw::Sequence WolfFall::HideMessage() {
    co_await fw::WaitSeconds{messageSeconds};
    // Looked up again because the text may have gone during the wait.
    if (fw::Object* text = message.Get()) text->SetActive(false);
}
