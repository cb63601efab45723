#include "screens/loading.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

void loading::OnCreated() {
    if (!instance) instance = HandleTo<loading>();
}

void loading::Start() {
    StartSequence(FillSlider(loading_Slider, kFillSeconds));
    fw::Log::SetDebugEnabled(false);
}

fw::Sequence loading::FillSlider(fw::Handle<fw::Slider> s, float D) {
    float elapsed = 0;
    const float from = 0, to = 100;
    bool requested = false;
    while (elapsed < D) {
        float value = from + (to - from) * (elapsed / D);
        // The bar's own value decides, so a bar whose range stops short of 100 never passes 90.
        if (s) {
            s->SetValue(value);
            value = s->value();
        }
        elapsed += engine().time.deltaTime;
        if (loadingPercentage)
            loadingPercentage->text = std::to_string(static_cast<int>(std::trunc(value))) + "%";
        if (value > 90) {
            fw::Log::Debug("slider ki value hai .99");
            engine().LoadScene(sceneName);
            requested = true;
        }
        co_await fw::NextFrame{};
    }
    if (s) s->SetValue(100);
    if (loadingPercentage) loadingPercentage->text = "100%";
    // One long frame can carry the fill from below 90 straight past the end; the scene still loads.
    if (!requested) engine().LoadScene(sceneName);
}
