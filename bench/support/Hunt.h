// The wildlife benchmarks' hunt: walkable ground, a wolf that circles the middle 20 m out and never dies,
// and herds of animals scattered over the ground, the odd ones wild and already hunting it. Debug logging
// is off while a hunt lives, as it is in play.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/navigation/NavMesh.h"

namespace bench {

inline constexpr float kDt = 1.0f / 60;

// Open ground 200 x 200 m with 48 rocks on a jittered grid, and a clearing in the middle for the wolf.
fw::NavMeshInput OpenGround();

class Hunt {
public:
    // On OpenGround.
    Hunt();
    // On campaign level `level` (0 to 29): its theme's terrain and its walkable mesh, the one the build
    // baked when it is there (`mesh().baked()`), else built.
    explicit Hunt(int level);

    // `animals` more animals placed at random on the mesh, numbered from 0 (their death records).
    std::vector<fw::ObjectHandle> Herd(int animals);
    const fw::NavMesh& mesh() const { return *mesh_; }

private:
    struct Quiet {
        Quiet();
        ~Quiet();
    } quiet_;  // first in, last out

public:
    fw::Engine engine;

private:
    void Start(float spread);

    fw::Random placement_{11};
    fw::NavMesh* mesh_ = nullptr;
    float spread_ = 0;  // the animals stand within this many metres of the middle along x and z
};

// Reports the time per animal of a run over `animals`.
void PerAnimal(benchmark::State& state, int animals);

}  // namespace bench
