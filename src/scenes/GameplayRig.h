// The standing parts of a gameplay scene, shared by the game's own scene (GameplayScene.h) and the level
// tests' fixture, so that both hold the same wolves, HUD, panels and camera under the same names.
// Each builder wires its part to the level controller `gm`; build the controller first.
#pragma once

#include "engine/Engine.h"
#include "wildlife/HuntPrefabs.h"

class Gamemanager;
class Game_Money;

namespace fw::scenes {

// "MainCamera" (tagged "MainCamera": the camera and the orbit rig) and "CameraSetup" (CameraScript
// pointing the rig at the wolf in play). Returns the camera's object.
Object& MakeCameraRig(Engine& e);

// "LightDay", "LightFog", "LightNoon", "LightRain": the inactive lighting set-ups, in the order of the
// controller's LightSettings (the rain and fog set-ups carry their particle effects).
void MakeLightingSetups(Engine& e, Gamemanager& gm);

// The wolf kit's build of wolf `wolf` of the table (campaign/Wolves.h), 0 to kShowroomWolves - 1.
HuntingWolfDef HuntingWolfFor(int wolf);

// "Wolf0".."Wolf5", inactive, in the showroom's order: the wolf kit (HuntingWolfFor) with its controls
// off until MyScript starts, an "aim<i>" look-at point tagged "aim", and its death wired to the revive
// offer. The stick steers relative to `view`'s heading (the camera); world axes when null.
void MakeWolves(Engine& e, Gamemanager& gm, Object* view);

// The HUD. "UiPanel" holds "EatBtn" (inactive until a carcass offers it), "JumpBtn", "BiteBtn",
// "Joystick", "SkipBtn", "PauseBtn", "TotalAnimals", "AnimalKilled" and "WolfHealthBar"; beside it
// "AchievementPanel" ("AchievementSlider"), "EatSound", "NotEnoughPanel" ("NotEnoughOk"), "PausePanel"
// ("ResumeBtn", "PauseRestartBtn", "PauseHomeBtn"; the game stands still while it is open) and
// "MapCanvas" (the minimap). Build the wolves first: the jump and bite buttons press their readers.
void MakePlayUi(Engine& e, Gamemanager& gm);
// The pointers to the prey seen through `eye`: the radar turned with the view, and over the world, under
// the HUD, each animal's and carcass's marker on screen or an arrow on the screen's edge.
void MakeHuntPointers(Engine& e, Object& eye);

// "CompletePanel" (Stat1..3, "UnlockPanel", "DoubleRewardBtn", "NextBtn", "CompleteHomeBtn"),
// "FailedPanel" ("FailStat1", "RestartBtn", "FailHomeBtn") and "RevivePanel" ("ReviveFill",
// "ReviveCoinsBtn", "ReviveVideoBtn", "GiveUpBtn"), all inactive; the revive countdown runs
// `reviveSeconds` real seconds. The complete panel pays into `wallet`.
void MakeResultPanels(Engine& e, Gamemanager& gm, Game_Money& wallet, float reviveSeconds);

}  // namespace fw::scenes
