// A player that plays the game by itself, as a person would with the screens' buttons and the game's
// input actions (the move action relative to the view on screen, bite and eat): from the main menu (claiming
// the daily reward when it is offered) through the wolf choice (its strongest owned wolf, buying the next one
// up first when the wallet covers its price and a revive) and level selection (the newest open level) into
// the level. There it runs the wolf along the mesh's path to the nearest animal, bites it to death, walks
// into its eat zone and presses eat, until the level is won; then next, and so on. When the wolf dies it
// revives with coins, or with a video when the coins do not suffice, and restarts a failed level.
//
// As a person plays (`human`): it looks at the hunt only every reaction time and holds the stick in
// between, its aim strays by up to `aimErrorDeg`, it misjudges the reach of its bite, and it sees an
// animal's wind-up only after its reaction time, stepping back from some of them.
//
// It lives on an object that survives scene loads and acts in its per-frame update, so it plays the same
// in a window as headless. It reads only the scene, the stored keys and the engine's time: a run with
// fixed frame times and seed is exact.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

class AiBehaviour;
class Gamemanager;

namespace fw {
class Engine;
class InputReader;
class Object;
class WolfMovement;
}  // namespace fw

namespace fw::app {

struct LevelResult {
    int level = 0;           // "levelNo" of the level won, 0 to 29
    double seconds = 0;      // real seconds from entering the level to its complete panel, revives included
    int kills = 0;           // carcasses eaten
    int coins = 0;           // the wallet after the level's reward
    int revives = 0;         // revives taken on the way
    int restarts = 0;        // failed plays restarted on the way
    int hurt = 0;            // health the wolf had lost when the level was won (since its last revive)
    double gameSeconds = 0;  // game time from entering the level to its complete panel
    double huntSeconds = 0;  // game time from entering the level to its last kill, the eats left out
    int bitesLanded = 0;     // the wolf's bites that hurt an animal
    int bitesTaken = 0;      // animals' bites that hurt the wolf
};

// Per theme (ten levels each) of the levels won: "theme T: W won, D deaths (R revives, F restarts),
// win rate P%", a play's win rate being the share of its lives (from a start or a revive) that won.
std::string ThemeSummary(const std::vector<LevelResult>& results);

// How a person differs from the bot's perfect play.
struct HumanPlay {
    bool on = false;
    float reactionSeconds = 0.3f;  // between two looks at the hunt, give or take a third
    float aimErrorDeg = 20;        // the stick strays by up to this much either way
    float reachMisjudged = 0.3f;   // bites from up to this share nearer or farther than the reach
    float dodgeChance = 0.4f;      // share of the wind-ups it sees that it steps back from
};

class Autoplay : public Component {
public:
    static constexpr int kReviveCoins = 100;       // the revive price, kept back when buying
    static constexpr float kBiteReach = 2.1f;      // metres from the wolf to an animal it can bite, facing it
    static constexpr float kCloseIn = 1.2f;        // metres: nearer than this the wolf only turns
    static constexpr double kGiveUpSeconds = 600;  // a level not won in this long ends the run as stuck
    // A level where the wolf neither moves a metre nor hurts an animal for this long has stalled.
    static constexpr double kStallSeconds = 30;
    static constexpr double kMenuGiveUpSeconds = 120;  // so does a screen it cannot leave
    static constexpr double kResultSeconds = 1.5;      // real seconds it reads the complete panel
    static constexpr double kEndingSeconds = 4;        // real seconds it shows the campaign's ending

    int levelsToPlay = 30;  // after the last of them (and its next button) the run ends
    HumanPlay human;
    std::function<void(const LevelResult&)> onLevelWon;

    const std::vector<LevelResult>& results() const { return results_; }
    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }

    // Creates the bot's object, kept across scene loads.
    static Autoplay& Install(Engine& engine, int levels);
    // Where to head along a path's `corners` from `at`: the first corner off the wolf's own spot (a path
    // can repeat its start), else `target`.
    static Vec3 NextWaypoint(const std::vector<Vec3>& corners, Vec3 at, Vec3 target);

    void Update() override;

private:
    void EnterScene();
    void OnMainMenu();
    void OnWolfChoice();
    void OnLevelSelection();
    void OnGameplay();
    void Hunt(Gamemanager& gm, Object& wolf);
    void Steer(Object& wolf, Vec3 target, float strength, float strayDeg = 0);
    // The human's look at the hunt: false while it is still reacting to the last one.
    bool Looks();
    bool TapOnce(const char* button);
    // Whether an object of the level's named `name` is shown. The objects are looked up once per load
    // (and again once one of them is gone), not every frame.
    bool ShownInLevel(const std::string& name);
    // The wolf's input reader and movement, looked up when the wolf changes.
    void TakeWolf(Object& wolf);
    // The behaviour of animal `i` of this load's level, when it is in play; found once per load.
    AiBehaviour* AnimalAt(const Gamemanager& gm, std::size_t i);
    double SceneSeconds() const;
    void Finish(bool stuck);
    // True, after the error line, when the level has made no progress for kStallSeconds.
    bool Stalled(Gamemanager& gm, Object& wolf);
    void Track(const Gamemanager& gm, Object& wolf);

    std::vector<LevelResult> results_;
    std::string scene_;
    double sceneEnteredAt_ = 0;
    long sceneFrames_ = 0;
    bool tapped_ = false;        // this scene's one forward tap (play, a level, next) is done
    Handle<Gamemanager> level_;  // the controller of the current load of the gameplay scene
    int levelNo_ = 0;            // the level of that load
    std::map<std::string, std::vector<ObjectHandle>> named_;  // this load's objects by name
    std::vector<Handle<AiBehaviour>> animals_;                // this load's level's animals, in order
    ObjectHandle wolf_;
    Handle<InputReader> reader_;
    Handle<WolfMovement> movement_;
    double levelStartedAt_ = 0;
    double levelStartedGameAt_ = 0;
    int bitesLanded_ = 0, bitesTaken_ = 0;
    double huntTime_ = 0;  // game time spent hunting, eats and panels left out
    double lastTrack_ = -1;
    Handle<Gamemanager> trackedLevel_;
    ObjectHandle trackedWolf_;
    std::vector<float> animalHealth_;
    float wolfHealth_ = -1;
    int revives_ = 0;
    int restarts_ = 0;
    // The human's view of its prey, a reaction time behind.
    struct Seen {
        double at;
        Vec3 where;
        bool lunging;
    };
    std::deque<Seen> seen_;
    ObjectHandle seenOf_;
    double nextLook_ = 0;
    float stray_ = 0, judgedReach_ = kBiteReach;
    bool dodging_ = false;
    bool offerAnswered_ = false;
    int completeFrames_ = 0;
    Vec3 stallAnchor_;        // the wolf's position when the level last made progress
    float stallHealth_ = -1;  // the animals' summed health then
    int stallKills_ = -1;
    double stallSince_ = 0;
    double resultShownAt_ = 0;
    bool finished_ = false;
    bool stuck_ = false;
};

}  // namespace fw::app
