// The animals of the game: the six wolves of the showroom, in its order, and the hunted kinds. Each
// model is built once per run, on first use, and shared.
#pragma once

#include "content/Quadruped.h"

namespace fw::content {

enum class Species { GreyWolf, TimberWolf, ArcticWolf, RedWolf, ShadowWolf, AlphaWolf, Deer, Boar, Bear };
inline constexpr int kSpeciesCount = 9;
inline constexpr int kWolfSpecies = 6;

const QuadrupedDesign& DesignOf(Species species);
const QuadrupedModel& ModelOf(Species species);
// The model's mesh with snow settled on its back: `stage` 0 (none, the model's own) to kSnowStages.
inline constexpr int kSnowStages = 3;
MeshPtr SnowCoatOf(Species species, int stage);
// Wolf `index` of the showroom (0 to kWolfSpecies - 1; others clamp).
Species WolfSpecies(int index);

}  // namespace fw::content
