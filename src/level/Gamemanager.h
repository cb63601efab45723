// The level play controller: builds the chosen level from the stored keys when the gameplay scene
// comes up, counts eaten kills against the level's target, and owns every way a level play ends
// (complete, revive, fail, skip, restart, next, home) plus the eat and jump actions.
//
// Guards the stored keys it indexes with: a "levelNo" outside the level table or a
// "SelectedPlayerCarIndex" outside `playerwolf` (an old or tampered store) writes an error line and
// plays a valid level (clamped into the table) or wolf 0, storing the value actually used so that
// the panels, the camera and the animals, which take the wolf from WolfInPlay, agree with it.
//
// Eaten carcasses: `eatenAnimals` remembers, for the run, which animals were eaten in this level
// play; it crosses a revive reload with the kill count and clears with it. The animal side reads it
// through WasEaten: an animal enabled after a revive ("Revive" "Yes") whose death record is 1 removes
// itself only when it was eaten; one that was killed but not eaten comes back as a carcass (dead, off
// the minimap, health bar and collider off, death record left at 1, no death sound) with its eat zone
// open, so the level can still be completed. The record is written by the carcass's EatZone, whose
// `animalIndex` must be the animal's own index.
//
// A revive video pays only the level play that asked for it: leaving or reloading the level (by any
// way out) drops the pending revive, so a reward that arrives late never revives the next play.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RunValue.h"
#include "engine/Sequence.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hunt/MinimapCanvas.h"
#include "hunt/MinimapSettings.h"
#include "level/GameLvls.h"

class Gamemanager : public fw::Component {
public:
    static constexpr int kRevivePrice = 100;       // coins
    static constexpr float kReviveOfferDelay = 3;  // scaled seconds
    static constexpr float kCompleteDelay = 3;     // scaled seconds
    static constexpr float kRadarRadius = 100;     // metres

    static inline fw::Handle<Gamemanager> instance;
    // Animal indices eaten in the current level play; see the header comment.
    static inline fw::RunValue<std::vector<int>> eatenAnimals;

    // Scene values.
    std::vector<fw::ObjectHandle> Enviorment;  // theme environments 0, 1, 2
    std::vector<fw::ObjectHandle> playerwolf;  // same order as the showroom's wolves
    fw::Handle<fw::MinimapSettings> mapCanvasSetting;
    fw::Handle<fw::MinimapCanvas> mapCanvas;
    fw::ObjectHandle gameCompletepanel;
    fw::ObjectHandle gameFailedpanel;
    fw::ObjectHandle gameRevivepanel;
    fw::ObjectHandle UiPanel;
    fw::ObjectHandle notenoughPanel;
    fw::Handle<fw::Button> eatBtn;
    fw::Handle<fw::Button> jumpBtn;
    fw::ObjectHandle joystick;
    fw::Handle<fw::Text> TotalAnimals;
    fw::Handle<fw::Text> AnimalKilled;
    std::vector<fw::SkyMaterial> mySkyBox;        // the themes' skies, 0 to 2: set-up makes one the scene's
    std::vector<fw::ObjectHandle> LightSettings;  // 0 day, 1 fog, 2 noon, 3 rain
    fw::Handle<fw::AudioSource> eatsound;
    fw::Handle<fw::Slider> achievmentSlider;
    fw::ObjectHandle achievmentpanel;
    std::vector<GameLvls> gameLvls;
    // Set-up calls it with the row of the level in play before reading the row, so that a scene may
    // build a level's objects only once that level is played.
    std::function<void(int level, GameLvls& row)> makeLevel;

    int enemiesToKill = 0;  // this level play's target: the animals in the level's row

    // Outcomes and in-level actions, bound to buttons and scene events.
    void Eatbtn();
    void ReviveFun();
    void ReviveResumeFunforcoins();
    void ReviveResumeFun();
    void rewardReviveResumeFun();
    void GameCompleteFun();
    void GameoverFun();
    void Homebtn();
    void skipbtn();
    void rewardskipbtngameplay();
    void Restartbtn();
    void Nextbtn();
    void jumpbtnfun();
    // Asks for a rewarded video that pays `reward` (a reward code) when watched.
    static void Rewardad(int reward);

    // Eaten-carcass record, written by the eat zone and read by the animals after a revive.
    static void MarkEaten(int animalIndex);
    static bool WasEaten(int animalIndex);

    // The wolf this scene plays: "SelectedPlayerCarIndex", mended into playerwolf; -1 without wolves.
    // The one reader of that key in play: the scene's builder, the camera and the animals ask here.
    int WolfInPlay();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    void PerformanceSetup();
    void LevelSetup();
    int LevelInPlay();  // "levelNo", mended into the table
    // Writes "Revive", restarts time and loads `scene` (-1: this scene again).
    void Leave(const char* revive, const std::string& scene);
    void ShowKillCount();
    fw::Sequence ShowAfter(fw::ObjectHandle panel, float seconds);
    fw::Sequence FillProgressBar(float delay, float target, float duration, fw::Handle<fw::Slider> bar);
    fw::Sequence EatClosing();
    fw::Sequence JumpLockout();

    bool leaving_ = false;  // a way out was taken; the scene load is pending
    GameLvls gameLvl;
    int eatListener_ = 0;
    fw::Handle<fw::Button> listenedButton_;
};
