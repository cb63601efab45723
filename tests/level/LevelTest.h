// Fixture for the level tests: the gameplay scene of LevelScene.h with scripted ad, analytics,
// haptics and review services, and helpers to enter a level as the game does.
#pragma once

#include <memory>
#include <string>

#include "backends/JsonlAnalytics.h"
#include "engine/AudioSource.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/ReviewService.h"
#include "engine/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "level/Gamemanager.h"
#include "level/LevelScene.h"
#include "progress/PrefKeys.h"
#include "scenes/RewardCodes.h"
#include "support/EngineTest.h"

namespace fw::testing {

// The four scripted services live as long as the fixture, not the scene. What they record adds up
// over several Play calls in one test, so a looping test resets the counters or looks at the
// newest entry.
class LevelTest : public EngineTest {
protected:
    // The member initialisers below have already run here, so the engine gets live services, and
    // gets them before a scene is loaded.
    LevelTest() {
        eng().services.ads = ads;
        eng().services.analytics = analytics;
        eng().services.haptics = haptics;
        eng().services.review = review;
        RegisterLevelScenes(eng());
        RewardDispatch::InstallGame(RewardCodes());
    }

    // Enters `level` with `wolf` as level selection would ("Revive" "No" unless told otherwise).
    Gamemanager& Play(int level, int wolf = 0, const char* revive = "No",
                      const char* scene = kGameplayScene) {
        // The choices go into the prefs before the load, because that is how level selection hands
        // them to the gameplay scene.
        prefs().SetInt(PrefKeys::levelNo, level);
        prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, wolf);
        prefs().SetString(PrefKeys::Revive, revive);
        eng().LoadSceneNow(scene);
        Frames(1);
        return gm();
    }

    PrefStore& prefs() { return eng().prefs(); }
    // Needs a loaded gameplay scene, so call Play first.
    Gamemanager& gm() { return *Gamemanager::instance; }
    Object& Obj(const std::string& name) {
        // The search includes inactive objects; without that, a hidden panel could be neither
        // checked nor switched on.
        Object* o = eng().Find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // False also when the object itself is on but a parent is off.
    bool Shown(const std::string& name) { return Obj(name).activeInHierarchy(); }
    template <class T>
    T& Get(const std::string& name) {
        return *Obj(name).GetComponent<T>();
    }
    bool Tap(const std::string& name) { return TapButton(eng(), name); }
    // Searches the events of the whole test, not just those since the last Play.
    bool Logged(const std::string& event) const {
        for (auto& e : analytics->events)
            if (e.name == event) return true;
        return false;
    }
    int EatSoundPlays() { return Get<AudioSource>("EatSound").playCount(); }

    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    std::shared_ptr<ScriptedReviewService> review = std::make_shared<ScriptedReviewService>();
};

}  // namespace fw::testing
