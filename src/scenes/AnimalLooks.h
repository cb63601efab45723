// How the wolves and the hunted animals look and move on screen: the species' skinned model posed from
// the object's clip player, the legs on the ground, and what the look shows of the game's state (a
// flinch and a blood puff when bitten, the carcass lying where the animal died, dust when running or
// landing, a glow and a minimap marker on an uneaten carcass). None of it changes the game: colliders,
// agents and logic stay as they are, and all of it is worked out only when a frame is drawn.
#pragma once

#include "content/Species.h"
#include "engine/Object.h"
#include "engine/render/Animator.h"

namespace fw::scenes {

// The ground under (x, z): the current terrain's (TerrainSurface), else the level's navigation mesh
// near the height of `near`; the object's own height where there is neither.
Animator::GroundHeight NavGround(const Object& near);

// The model and its posing, idle when nothing plays; `showroom` leaves out the ground and the effects.
Animator& DressAnimal(Object& o, content::Species species);

// A hunted animal as BuildHuntedAnimal made it: dressed, with its hit puff, its running dust, the glow
// and carcass marker on its eat zone, and the carcass pose once AiBehaviour is dead.
void DressPrey(Object& o, content::Species species);

// A hunting wolf as BuildHuntingWolf made it: the clips the wolf kit plays ("Idle", "Run", "Jump",
// "Bite") and those its look plays ("Walk", "Hit", "die", "Eat", "Howl"), dust on running and landing.
void DressWolf(Object& o, int wolfIndex);

}  // namespace fw::scenes
