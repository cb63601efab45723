// A player that plays the game by itself, as a person would with the screens' buttons and the wolf
// kit's input reader: from the main menu (claiming the daily reward when it is offered) through the
// wolf choice (its strongest owned wolf, buying the next one up first when the wallet covers its price
// and a revive) and level selection (the newest open level) into the level. There it runs the wolf along
// the mesh's path to the nearest animal, bites it to death, walks into its eat zone and presses eat,
// until the level is won; then next, and so on. When the wolf dies it revives with coins, or with a video
// when the coins do not suffice, and restarts a failed level.
//
// It lives on an object that survives scene loads and acts in its per-frame update, so it plays the same
// in a window as headless. It reads only the scene, the stored keys and the engine's time: a run with
// fixed frame times and seed is exact.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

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
    int level = 0;       // "levelNo" of the level won, 0 to 29
    double seconds = 0;  // real seconds from entering the level to its complete panel, revives included
    int kills = 0;       // carcasses eaten
    int coins = 0;       // the wallet after the level's reward
    int revives = 0;     // revives and restarts on the way
};

class Autoplay : public Component {
public:
    static constexpr int kReviveCoins = 100;       // the revive price, kept back when buying
    static constexpr float kBiteReach = 2.1f;      // metres from the wolf to an animal it can bite, facing it
    static constexpr float kCloseIn = 1.2f;        // metres: nearer than this the wolf only turns
    static constexpr double kGiveUpSeconds = 600;  // a level not won in this long ends the run as stuck
    static constexpr double kMenuGiveUpSeconds = 120;  // so does a screen it cannot leave
    static constexpr double kResultSeconds = 1.5;      // real seconds it reads the complete panel

    int levelsToPlay = 30;  // after the last of them (and its next button) the run ends
    std::function<void(const LevelResult&)> onLevelWon;

    const std::vector<LevelResult>& results() const { return results_; }
    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }

    // Creates the bot's object, kept across scene loads.
    static Autoplay& Install(Engine& engine, int levels);

    void Update() override;

private:
    void EnterScene();
    void OnMainMenu();
    void OnWolfChoice();
    void OnLevelSelection();
    void OnGameplay();
    void Hunt(Gamemanager& gm, Object& wolf);
    void Steer(Object& wolf, Vec3 target, float strength);
    bool TapOnce(const char* button);
    // Whether an object of the level's named `name` is shown. The objects are looked up once per load
    // (and again once one of them is gone), not every frame.
    bool ShownInLevel(const std::string& name);
    // The wolf's input reader and movement, looked up when the wolf changes.
    void TakeWolf(Object& wolf);
    double SceneSeconds() const;
    void Finish(bool stuck);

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
    int revives_ = 0;
    bool offerAnswered_ = false;
    int completeFrames_ = 0;
    double resultShownAt_ = 0;
    bool finished_ = false;
    bool stuck_ = false;
};

}  // namespace fw::app
