// Fixture for the front-end screens: a fresh engine with scripted ads, recorded analytics, counted
// haptics, a hand-set local clock and the game's front-end scenes registered. Scenes it does not build
// itself ("Gameplay", and any other a case names) are registered empty, so that leading to them works.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "backends/JsonlAnalytics.h"
#include "engine/Haptics.h"
#include "engine/LocalClock.h"
#include "engine/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "scenes/RewardCodes.h"
#include "scenes/SceneUi.h"
#include "support/EngineTest.h"

namespace fw::testing {

class ScreenTest : public EngineTest {
protected:
    ScreenTest() {
        eng().services.ads = ads;
        eng().services.analytics = analytics;
        eng().services.haptics = haptics;
        eng().services.clock = clock;
        RewardDispatch::InstallGame(RewardCodes());
        eng().RegisterScene(scenes::kGameplayScene, [](Engine&) {});
    }
    void RegisterEmpty(const std::string& name) {
        eng().RegisterScene(name, [](Engine&) {});
    }
    // Loads `name` now and runs one frame, so that every start has run.
    void Open(const std::string& name) {
        eng().LoadSceneNow(name);
        Frames(1);
    }
    Object& Obj(const std::string& name) {
        Object* o = eng().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* c = Obj(name).GetComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
    bool Tap(const std::string& name) { return TapButton(eng(), name); }
    bool Shown(const std::string& name) { return Obj(name).activeInHierarchy(); }
    bool HasEvent(const std::string& name) const {
        for (auto& e : analytics->events)
            if (e.name == name) return true;
        return false;
    }
    PrefStore& prefs() { return eng().prefs(); }

    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    std::shared_ptr<ManualLocalClock> clock =
        std::make_shared<ManualLocalClock>(LocalDateTime{2024, 6, 15, 12, 0, 0});
};

}  // namespace fw::testing
