// What posing the animals adds to a drawn frame: the busiest level (seven animals and the wolf) stepped
// headless while the autoplay bot plays it, against the same step followed by posing every model (clips
// blended, legs on the ground).
// Also the one-off cost of making every species' model and clips. Debug logging is off, as in play.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Autoplay.h"
#include "campaign/LevelTable.h"
#include "campaign/Wolves.h"
#include "content/Quadruped.h"
#include "content/Species.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "hunt/WolfHealth.h"
#include "level/Gamemanager.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kBusiestLevel = fw::campaign::kLevelCount - 1;
constexpr int kStrongestWolf = fw::campaign::kShowroomWolves - 1;

bool Shown(const fw::ObjectHandle& o) { return o && o->activeInHierarchy(); }

// The busiest level as it is played: the autoplay bot steers the wolf (the strongest, as a player who
// got this far has it) to its prey, bites and eats. Each timed step is counted as play or not: play is
// the gameplay scene with time running, the wolf on its feet, no panel shown, the bot still at it and
// prey left to eat. With the clock stopped, a won level (its last carcass eaten) is loaded afresh with
// a fresh bot (its give-up and stall clocks run from the level's start), and a downed wolf is revived
// with coins as the bot does (the level goes on with the animals it has eaten gone), so the run goes on
// playing the level. Anything else that ends play (a panel, the bot giving up, a revive that does not
// bring the wolf back) stops the level being played: the steps after it are counted as paused, and the
// run is refused.
class PlayedLevel {
public:
    PlayedLevel() {
        fw::Log::SetDebugEnabled(false);
        fw::scenes::RegisterAll(engine);
        engine.prefs().SetInt(PrefKeys::BuyCar(kStrongestWolf), 1);
        engine.prefs().SetInt(PrefKeys::SelectedPlayerCarIndex, kStrongestWolf);
        Load();
    }

    void Step(benchmark::State& state, bool present) {
        const bool playing = stopped_.empty();
        engine.Step(kDt);
        if (present) engine.Present();
        ++(playing ? live_ : paused_);
        if (!playing) return;
        const char* why = WhyNotPlaying();
        if (!why) return;
        state.PauseTiming();
        if (why == kWon) {
            ++won_;
            Load();
        } else if (why == kDown && Revive(present)) {
            ++revives_;
        } else {
            stopped_ = std::string(why) + " after " + std::to_string(live_) + " steps of play";
        }
        state.ResumeTiming();
    }

    // Shares of the timed steps, as counters; the run is refused when the level stopped being played.
    void Report(benchmark::State& state) {
        const double steps = static_cast<double>(live_ + paused_);
        state.counters["play"] = steps > 0 ? live_ / steps : 0;
        state.counters["paused"] = steps > 0 ? paused_ / steps : 0;
        state.counters["won"] = won_;
        state.counters["revives"] = revives_;
        if (!stopped_.empty())
            state.SkipWithError(("the level stopped being played: " + stopped_ + "; " +
                                 std::to_string(paused_) + " of " + std::to_string(live_ + paused_) +
                                 " timed steps paused")
                                    .c_str());
    }

    fw::Engine engine;

private:
    static constexpr const char* kWon = "won";
    static constexpr const char* kDown = "the wolf down";
    static constexpr int kSettleFrames = 5;  // after a load, before the steps are timed

    void Load() {
        if (bot_.IsValid()) engine.Destroy(*bot_.Get());
        fw::app::Autoplay& bot = fw::app::Autoplay::Install(engine, fw::campaign::kLevelCount);
        bot_ = bot.object().GetHandle();
        botPlays_ = bot.HandleTo<fw::app::Autoplay>();
        engine.prefs().SetInt(PrefKeys::levelNo, kBusiestLevel);
        engine.prefs().SetString(PrefKeys::Revive, "No");
        engine.prefs().SetInt(PrefKeys::Money, 1'000'000);  // every revive is paid with coins
        engine.LoadSceneNow(fw::scenes::kGameplayScene);
        engine.RunFrames(kSettleFrames, kDt);
    }

    // Steps on until the bot has taken the revive offer and the level is played again; false when it is
    // not within a minute of game time.
    bool Revive(bool present) {
        for (int frame = 0; frame < 3600; ++frame) {
            engine.Step(kDt);
            if (present) engine.Present();
            if (const char* why = WhyNotPlaying(); !why || why == kWon) {
                engine.RunFrames(kSettleFrames, kDt);
                return true;
            }
        }
        return false;
    }

    // Null while the level is being played; else kWon, or what stopped it.
    const char* WhyNotPlaying() const {
        if (engine.activeSceneName() != fw::scenes::kGameplayScene) return "another scene";
        const Gamemanager* gm = Gamemanager::instance.Get();
        if (!gm) return "no level controller";
        if (MyGlobalValues::enemyKilled.get() >= gm->enemiesToKill) return kWon;
        if (engine.time.timeScale <= 0) return "time stopped";
        if (Shown(gm->gameCompletepanel) || Shown(gm->gameFailedpanel) || Shown(gm->gameRevivepanel))
            return "a panel";
        const fw::app::Autoplay* bot = botPlays_.Get();
        if (!bot || bot->finished()) return "the bot gave up";
        for (const fw::ObjectHandle& w : gm->playerwolf)
            if (const fw::Object* wolf = w.Get(); wolf && wolf->activeInHierarchy()) {
                const auto* health = wolf->GetComponent<fw::WolfHealth>();
                return health && health->dead() ? kDown : nullptr;
            }
        return "no wolf";
    }

    fw::ObjectHandle bot_;
    fw::Handle<fw::app::Autoplay> botPlays_;
    long live_ = 0, paused_ = 0;
    int won_ = 0, revives_ = 0;
    std::string stopped_;  // what stopped the level being played, once it has
};

void BM_BusiestLevelStep(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.Step(state, false);
    level.Report(state);
}
BENCHMARK(BM_BusiestLevelStep);

void BM_BusiestLevelStepAndPose(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.Step(state, true);
    state.counters["posed"] = static_cast<double>(level.engine.registries.Of<fw::Animator>().size());
    level.Report(state);
}
BENCHMARK(BM_BusiestLevelStepAndPose);

void BM_BuildEverySpecies(benchmark::State& state) {
    for (auto _ : state)
        for (int s = 0; s < fw::content::kSpeciesCount; ++s)
            benchmark::DoNotOptimize(
                fw::content::BuildQuadruped(fw::content::DesignOf(static_cast<fw::content::Species>(s))));
}
BENCHMARK(BM_BuildEverySpecies)->Unit(benchmark::kMillisecond);

}  // namespace
