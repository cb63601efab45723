// Build functions for the hunt's two kinds of object, so that scenes, tests and benchmarks place the
// same animal and the same wolf:
//
//   engine.Instantiate([&](fw::Object& o) { BuildHuntedAnimal(o, def); }, levelRoot, "Deer0");
//
// Build inside Instantiate or a scene builder, so that the parts are wired before they wake.
// A hunted animal (tag "Enemy"): body capsule, navigation agent, the five clips, death sound, the
// kit's attack trigger with its hit volume ("Mouth"), minimap element, hit reaction and AiBehaviour
// (noticing at `noticeRange`; a wild one biting from BiteRange, a tame one fleeing from `fleeRange`); below
// it a health bar, an inactive eat zone and the footstep dust. A hunting wolf (tag "Animal"): the wolf kit
// (input reader, movement, bite, health), a hit reaction with its audio source, a body capsule and a bite
// volume ("Jaws") that carries CheckAttackBehaviour.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace fw {
class Object;
}

inline constexpr float kMouthAhead = 0.6f;  // metres from an animal's centre to its hit volume's
// The physics layer of animals' and wolves' body capsules: they stop one another and take ray casts,
// and keep the camera out of them.
inline constexpr int kBodyLayer = 8;
inline constexpr float kHealthBarScale = 0.55f;     // of the screen canvas's units
inline constexpr float kHealthBarDistance = 25.0f;  // metres from the eye beyond which a bar hides

struct HuntedAnimalDef {
    int animalIndex = 0;
    bool wild = false;
    std::shared_ptr<const fw::Sprite> icon;
    float biteDamage = 10;   // what each of its bites takes from the wolf
    float biteReach = 1.5f;  // radius of its hit volume, metres
    float noticeRange = 10;  // metres at which a wild animal notices the wolf (and a tame one minds it)
    float fleeRange = 6;     // metres within which a tame animal runs from the wolf
    float biteCooldown = 2;  // scaled seconds between two bites
};

// Metres from an animal's centre within which its bite reaches a wolf it faces: where it stops to bite.
constexpr float BiteRange(const HuntedAnimalDef& def) { return kMouthAhead + def.biteReach + 0.2f; }

struct HuntingWolfDef {
    float maxHealth = 100;
    float biteWindow = 0.3f;   // seconds the jaws stay armed per bite
    float speed = 6;           // metres per second
    bool inputEnabled = true;  // levels switch the reader on when they start
};

void BuildHuntedAnimal(fw::Object& animal, const HuntedAnimalDef& def);
void BuildHuntingWolf(fw::Object& wolf, const HuntingWolfDef& def);
