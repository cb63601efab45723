// The world's plants and props made by code, low-poly and flat-shaded (each face its own normal and
// colour): conifers, broadleaf trees, bushes, grass tufts, rocks, logs and reeds. Each stands on its
// origin with +y up, about a metre to a few metres tall at scale 1; instances scale and turn them.
// The trees come with a cheap far version for the renderer's level of detail.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/MeshData.h"

namespace fw::content {

enum class PropKind { Conifer, Broadleaf, Bush, Grass, Rock, Log, Reeds };
inline constexpr int kPropKinds = 7;
const char* PropName(PropKind kind);

struct PropPalette {
    Color needles{0.13f, 0.3f, 0.18f, 1};
    Color leaves{0.3f, 0.48f, 0.2f, 1};
    Color bark{0.34f, 0.24f, 0.16f, 1};
    Color grass{0.36f, 0.55f, 0.22f, 1};
    Color rock{0.5f, 0.5f, 0.5f, 1};
    Color reed{0.5f, 0.52f, 0.28f, 1};
    Color snow{0.8f, 0.83f, 0.88f, 1};
};

// `snowy` lays snow on the tops of needles, crowns and rocks. `seed` varies the shapes.
MeshPtr BuildProp(PropKind kind, const PropPalette& palette, bool snowy, std::uint32_t seed, bool far);

// Metres of the prop's footprint at scale 1 that blocks a walker (0: walked through).
float BlockingRadius(PropKind kind);

// The prop at scale 1 in its own frame as capsules round its parts, for a camera: solid ones (trunks,
// rocks, logs) it keeps out of, see-through ones (crowns, bushes, reeds) it fades. Each wraps its part.
struct PropVolume {
    Vec3 a, b;  // the core segment
    float radius;
    bool seeThrough;
};
std::vector<PropVolume> PropVolumes(PropKind kind);

}  // namespace fw::content
