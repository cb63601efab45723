/*
 * Thins a cover image to its final alpha, then disables itself.
 */
#include "screens/MenuReveal.h"

#include <algorithm>

#include "engine/Engine.h"

void MenuReveal::Update() {
    fw::Image* image = cover.Get();
    // With holdFrames 3, fading starts on the fourth frame.
    if (!image || ++frames_ <= holdFrames) return;
    elapsed_ += engine().time.unscaledDeltaTime;
    const float t = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
    image->color.a = 1 + (veil - 1) * t;
    if (t >= 1) SetEnabled(false);
}
