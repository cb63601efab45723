/*
 * Builds the scene that the wildlife benchmarks step. Both constructors first instantiate ground
 * carrying a NavMeshSurface, then call Start, which takes the current mesh from that surface and
 * puts the wolf on it. Herd may follow as often as wanted, since it relies on the mesh and spread
 * that Start stored. Random placement comes from fixed seeds, so runs can be compared.
 */
#include "support/Hunt.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "campaign/LevelTable.h"
#include "campaign/Themes.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/world/TerrainSurface.h"
#include "scenes/LevelLayout.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HuntPrefabs.h"

namespace bench {
namespace {

constexpr float kHalf = 100;  // the open ground is 200 x 200 m

// Round the middle at 0.3 rad/s, 20 m out, over a ring of points put on the mesh once.
class Circler : public fw::Component {
public:
    static constexpr int kPoints = 1024;
    std::vector<fw::Vec3> ring;

    // Turns the angle into a fractional index into the ring and blends the two neighbouring
    // points: a quarter turn gives 256, exactly ring[256], while 256.5 lies halfway to ring[257].
    // The ring must already hold kPoints entries, which Start sees to.
    void Update() override {
        angle_ = std::fmod(angle_ + 0.3f * engine().time.deltaTime, 2 * std::numbers::pi_v<float>);
        const float at = angle_ / (2 * std::numbers::pi_v<float>)*kPoints;
        // The remainder covers an angle so near a full turn that rounding makes the index 1024,
        // and below it joins the last point to the first.
        const int i = static_cast<int>(at) % kPoints;
        object().SetPosition(fw::Lerp(ring[i], ring[(i + 1) % kPoints], at - std::floor(at)));
    }

private:
    float angle_ = 0;
};

fw::Vec3 OnGround(float x, float z) { return {x, fw::TerrainSurface::GroundHeight(x, z, 0), z}; }

}  // namespace

fw::NavMeshInput OpenGround() {
    fw::NavMeshInput level;
    level.AddGround({-kHalf, 0, -kHalf}, {kHalf, 0, kHalf});
    // A fixed seed, with the draws taken in a fixed order, gives the same rocks on each call.
    // Adding or moving a draw shifts all the rocks after it.
    fw::Random random(7);
    for (int gx = 0; gx < 8; ++gx)
        for (int gz = 0; gz < 6; ++gz) {
            // Skips four of the 48 cells, leaving 44 boxes. With the jitter, the nearest remaining
            // centres are still 32.5 m out along x or 43 m along z, clear of the wolf's 20 m
            // circle.
            if (gx >= 3 && gx <= 4 && gz >= 2 && gz <= 3) continue;  // the wolf's clearing
            float x = -kHalf + 12.5f + 25.0f * gx + random.Range(-5.0f, 5.0f);
            float z = -kHalf + 16.0f + 33.0f * gz + random.Range(-5.0f, 5.0f);
            level.AddBox({x, 1, z}, {random.Range(2.0f, 6.0f), 2, random.Range(2.0f, 6.0f)});
        }
    return level;
}

Hunt::Quiet::Quiet() { fw::Log::SetDebugEnabled(false); }
// Switches debug logging on outright instead of restoring its earlier state.
Hunt::Quiet::~Quiet() { fw::Log::SetDebugEnabled(true); }

Hunt::Hunt() {
    engine.Instantiate([](fw::Object& o) { o.AddComponent<fw::NavMeshSurface>().geometry = OpenGround(); },
                       nullptr, "Ground");
    // Animals are drawn within 90 m of the middle on each axis, which keeps them 10 m from the
    // edge.
    Start(kHalf - 10);
}

Hunt::Hunt(int level) {
    // Set before the level object exists, so the folder is known by the time its mesh is looked
    // up.
    fw::NavMesh::SetBakedDirectory(FANGWOOD_BAKED_NAVMESH);
    const int theme = fw::campaign::ThemeOfLevel(level);
    engine.Instantiate(
        [&](fw::Object& o) {
            auto& ground = o.AddComponent<fw::TerrainSurface>();
            ground.terrain = fw::campaign::SharedThemeTerrain(theme);
            ground.waterLevel = fw::campaign::Theme(theme).land.waterLevel;
            // Captures the level by value because the surface keeps this function, while the
            // enclosing lambda can borrow the constructor's locals.
            o.AddComponent<fw::NavMeshSurface>().findMesh = [level](std::string* error) {
                return fw::scenes::MeshOfLevel(level, error);
            };
        },
        nullptr, "Level" + std::to_string(level));
    Start(fw::campaign::DesignOfLevel(level).playHalf * 0.9f);
}

// Needs the ground instantiated beforehand. A missing mesh ends the run here, because the ring,
// Herd and mesh() all dereference the pointer unchecked.
void Hunt::Start(float spread) {
    spread_ = spread;
    mesh_ = fw::NavMeshSurface::Current();
    if (!mesh_) {
        fw::Log::Error("bench: the hunt's ground has no walkable mesh");
        std::abort();
    }
    engine.Instantiate(
        [this](fw::Object& w) {
            HuntingWolfDef def;
            def.maxHealth = 1e9f;  // the hunt goes on for the whole run
            BuildHuntingWolf(w, def);
            auto& circler = w.AddComponent<Circler>();
            for (int i = 0; i < Circler::kPoints; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Circler::kPoints;
                fw::Vec3 at = OnGround(20 * std::cos(a), 20 * std::sin(a));
                // The points lie about 0.12 m apart, and each is moved to the mesh if some lies
                // within 3 m; otherwise it stays at ground height. Doing this once keeps mesh
                // queries out of the wolf's update.
                if (fw::NavHit spot; mesh_->SamplePosition(at, 3, &spot)) at = spot.position;
                circler.ring.push_back(at);
            }
        },
        nullptr, "Wolf");
}

// Numbering restarts at 0 on each call, but the placement generator carries on, so a second herd
// lands on other spots. Handles are returned so that callers can check whether an animal still
// exists.
std::vector<fw::ObjectHandle> Hunt::Herd(int animals) {
    std::vector<fw::ObjectHandle> herd;
    for (int n = 0; n < animals; ++n) {
        HuntedAnimalDef def;
        def.animalIndex = n;
        def.wild = n % 2 == 1;
        fw::Object& o = engine.Instantiate([&](fw::Object& a) { BuildHuntedAnimal(a, def); }, nullptr,
                                           "Animal" + std::to_string(n));
        // Off water and props: a few tries, then wherever the last one fell.
        fw::Vec3 at;
        for (int tries = 0; tries < 20; ++tries) {
            // Drawn in a statement of its own because C++ leaves the evaluation order of function
            // arguments open; two draws in one call could swap x and z between compilers.
            const float x = placement_.Range(-spread_, spread_);
            at = OnGround(x, placement_.Range(-spread_, spread_));
            if (fw::NavHit spot; mesh_->SamplePosition(at, 5, &spot)) {
                at = spot.position;
                break;
            }
        }
        o.SetPosition(at);
        auto* ai = o.GetComponent<AiBehaviour>();
        // Set after the animal is built, so these values replace whatever the builder chose.
        ai->detectionRadius = ai->attackRadius = 2;  // the tame ones mostly wander
        ai->chase = def.wild;                        // the wild ones already hunt the wolf
        herd.push_back(o.GetHandle());
    }
    return herd;
}

void PerAnimal(benchmark::State& state, int animals) {
    state.counters["animals"] = animals;
    // The invariant rate multiplies the animals by the iterations and divides by the time;
    // inverting gives seconds per animal and iteration. For 100 animals, 600 iterations and 3 s
    // that is 3 / 60,000, or 50 microseconds.
    state.counters["per_animal"] = benchmark::Counter(
        animals, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
