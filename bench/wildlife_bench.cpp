// One frame of a hunting level: 10, 100 and 1,000 animals on a real navigation mesh, half of them
// wandering, half chasing a wolf that circles the middle. Reports the time per frame and per animal,
// and the time to build the level's mesh. Then a herd of 250, 1,000 and 4,000 animals made and, once
// started, destroyed, whose cost per animal should not grow with the herd (adding and removing
// colliders, stopping sequences, leaving the engine's lists), and a batch of 250 that comes and goes
// among a standing herd of those sizes. Beside the hunt's frame, Detour's own crowd (dtCrowd) on the same
// mesh from the same starts, with and without its avoidance. Debug logging is off, as it is in play.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HuntPrefabs.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kHalf = 100;  // the level is 200 x 200 m

// Open ground with 48 rocks on a jittered grid.
fw::NavMeshInput Level() {
    fw::NavMeshInput level;
    level.AddGround({-kHalf, 0, -kHalf}, {kHalf, 0, kHalf});
    fw::Random random(7);
    for (int gx = 0; gx < 8; ++gx)
        for (int gz = 0; gz < 6; ++gz) {
            if (gx >= 3 && gx <= 4 && gz >= 2 && gz <= 3) continue;  // a clearing for the wolf
            float x = -kHalf + 12.5f + 25.0f * gx + random.Range(-5.0f, 5.0f);
            float z = -kHalf + 16.0f + 33.0f * gz + random.Range(-5.0f, 5.0f);
            level.AddBox({x, 1, z}, {random.Range(2.0f, 6.0f), 2, random.Range(2.0f, 6.0f)});
        }
    return level;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const fw::NavMeshInput level = Level();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = fw::NavMesh::Build(level);
        polygons = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
    state.SetLabel("200 x 200 m, 48 rocks");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

class Circler : public fw::Component {
public:
    void Update() override {
        angle_ += 0.3f * engine().time.deltaTime;
        object().SetPosition({20 * std::cos(angle_), 0, 20 * std::sin(angle_)});
    }

private:
    float angle_ = 0;
};

// The ground and a wolf that circles the middle, never dying.
void Hunt(fw::Engine& engine) {
    engine.Instantiate([](fw::Object& o) { o.AddComponent<fw::NavMeshSurface>().geometry = Level(); },
                       nullptr, "Ground");
    engine.Instantiate(
        [](fw::Object& w) {
            HuntingWolfDef def;
            def.maxHealth = 1e9f;  // the hunt goes on for the whole run
            BuildHuntingWolf(w, def);
            w.AddComponent<Circler>();
        },
        nullptr, "Wolf");
}

// `animals` animals scattered over the level, the odd ones wild and already hunting.
std::vector<fw::ObjectHandle> Herd(fw::Engine& engine, int animals, fw::Random& placement) {
    std::vector<fw::ObjectHandle> herd;
    for (int i = 0; i < animals; ++i) {
        HuntedAnimalDef def;
        def.animalIndex = i;
        def.wild = i % 2 == 1;
        fw::Object& o = engine.Instantiate([&](fw::Object& a) { BuildHuntedAnimal(a, def); }, nullptr,
                                           "Animal" + std::to_string(i));
        fw::NavHit spot;
        fw::Vec3 at{placement.Range(-90.0f, 90.0f), 0, placement.Range(-90.0f, 90.0f)};
        if (fw::NavMeshSurface::Current()->SamplePosition(at, 5, &spot)) at = spot.position;
        o.SetPosition(at);
        auto* ai = o.GetComponent<AiBehaviour>();
        ai->detectionRadius = ai->attackRadius = 2;  // the tame ones mostly wander
        ai->chase = def.wild;                        // the wild ones already hunt the wolf
        herd.push_back(o.GetHandle());
    }
    return herd;
}

// Reports the time per animal of a run over `animals`.
void PerAnimal(benchmark::State& state, int animals) {
    state.counters["animals"] = animals;
    state.counters["per_animal"] = benchmark::Counter(
        animals, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// An engine with the hunt set up, debug logging off for as long as it lives.
struct HuntEngine {
    struct Quiet {
        Quiet() { fw::Log::SetDebugEnabled(false); }
        ~Quiet() { fw::Log::SetDebugEnabled(true); }
    } quiet;  // first in, last out
    fw::Engine engine;
    HuntEngine() { Hunt(engine); }
    fw::Random placement{11};
};

void BM_HuntFrame(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    HuntEngine hunt;
    fw::Engine& engine = hunt.engine;
    Herd(engine, animals, hunt.placement);
    engine.RunFrames(60, kDt);
    for (auto _ : state) engine.Step(kDt);
    PerAnimal(state, animals);
}
BENCHMARK(BM_HuntFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_HerdComesAndGoes(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    HuntEngine hunt;
    fw::Engine& engine = hunt.engine;
    double makeSeconds = 0, goSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<fw::ObjectHandle> herd = Herd(engine, animals, hunt.placement);
        auto t1 = std::chrono::steady_clock::now();
        // Not timed: one frame of the hunt, so that every animal starts; its cost grows with how
        // crowded the level is, not with what this measures.
        state.PauseTiming();
        engine.Step(kDt);
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        for (auto& h : herd)
            if (fw::Object* o = h.Get()) engine.Destroy(*o);
        engine.time.timeScale = 0;  // the frame that destroys them moves nothing
        engine.Step(kDt);
        engine.time.timeScale = 1;
        auto t3 = std::chrono::steady_clock::now();
        makeSeconds += std::chrono::duration<double>(t1 - t0).count();
        goSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    PerAnimal(state, animals);
    const double perRun = 1e6 / (static_cast<double>(state.iterations()) * animals);
    state.counters["make_us"] = makeSeconds * perRun;
    state.counters["go_us"] = goSeconds * perRun;
}
BENCHMARK(BM_HerdComesAndGoes)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same comings and goings of a batch of 250 animals, among a standing herd of 250, 1,000 or 4,000:
// what one animal costs to add and remove as the level fills, with the batch's own memory the same
// size at every count (the herd above grows past the processor's cache at 4,000, which this keeps out).
// The frame that removes the batch also runs the standing herd, so a like frame just before it, with
// nothing to remove, is taken off.
void BM_BatchAmongHerd(benchmark::State& state) {
    constexpr int kBatch = 250;
    const int standing = static_cast<int>(state.range(0));
    HuntEngine hunt;
    fw::Engine& engine = hunt.engine;
    Herd(engine, standing, hunt.placement);
    engine.Step(kDt);
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<fw::ObjectHandle> batch = Herd(engine, kBatch, hunt.placement);
        const auto t1 = Clock::now();
        engine.Step(kDt);  // the frame that starts them
        engine.time.timeScale = 0;
        const auto t2 = Clock::now();
        engine.Step(kDt);
        const auto t3 = Clock::now();
        for (auto& h : batch)
            if (fw::Object* o = h.Get()) engine.Destroy(*o);
        engine.Step(kDt);
        const auto t4 = Clock::now();
        engine.time.timeScale = 1;
        state.SetIterationTime(seconds(t0, t1) + seconds(t3, t4) - seconds(t2, t3));
    }
    PerAnimal(state, kBatch);
    state.counters["standing"] = standing;
}
BENCHMARK(BM_BatchAmongHerd)->Arg(250)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Beside BM_HuntFrame: Detour's own crowd (dtCrowd) moving as many agents over the same mesh from the same
// starts, the odd ones after the circling wolf (its spot given again every 10 frames) and the others
// wandering to a point within 20 m of where they are once they reach the last. With avoidance (agents
// steer round one another and keep apart, which ours do not) and without. Only the crowd's update and
// the retargeting are timed; a hunt frame also runs the animals' behaviour, bodies and animation.
class Crowd {
public:
    Crowd(int animals, bool avoidance) {
        HuntEngine hunt;
        const std::vector<fw::ObjectHandle> herd = Herd(hunt.engine, animals, hunt.placement);
        const std::shared_ptr<fw::NavMesh> mesh = fw::NavMesh::Cached(Level());
        const std::vector<unsigned char> tile = mesh->Tile();
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::copy(tile.begin(), tile.end(), data);
        nav_ = dtAllocNavMesh();
        nav_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA);
        crowd_ = dtAllocCrowd();
        const fw::NavMeshSettings& s = mesh->settings();
        crowd_->init(animals, s.agentRadius, nav_);
        dtCrowdAgentParams p{};
        p.radius = s.agentRadius;
        p.height = s.agentHeight;
        p.maxAcceleration = 8;
        p.maxSpeed = 3;  // the animals' agent speed
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        p.separationWeight = 2;
        for (std::size_t i = 0; i < herd.size(); ++i) {
            const fw::Vec3 at = herd[i]->position();
            const float pos[3] = {at.x, at.y, at.z};
            agents_.push_back({crowd_->addAgent(pos, &p), i % 2 == 1});
        }
        for (const Agent& a : agents_) Target(a, a.chases ? Wolf() : Wander(a));
    }
    ~Crowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMesh(nav_);
    }

    void Step() {
        angle_ += 0.3f * kDt;
        const bool retarget = ++frame_ % 10 == 0;
        for (const Agent& a : agents_) {
            if (a.chases) {
                if (retarget) Target(a, Wolf());
                continue;
            }
            const dtCrowdAgent* agent = crowd_->getAgent(a.index);
            const float* at = agent->npos;
            const float* to = agent->targetPos;
            if ((at[0] - to[0]) * (at[0] - to[0]) + (at[2] - to[2]) * (at[2] - to[2]) < 1)
                Target(a, Wander(a));
        }
        crowd_->update(kDt, nullptr);
    }

private:
    struct Agent {
        int index;
        bool chases;
    };
    fw::Vec3 Wolf() const { return {20 * std::cos(angle_), 0, 20 * std::sin(angle_)}; }
    fw::Vec3 Wander(const Agent& a) {
        const float* at = crowd_->getAgent(a.index)->npos;
        return {at[0] + random_.Range(-20.0f, 20.0f), 0, at[2] + random_.Range(-20.0f, 20.0f)};
    }
    void Target(const Agent& a, fw::Vec3 to) {
        const float point[3] = {to.x, to.y, to.z};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd_->getNavMeshQuery()->findNearestPoly(point, crowd_->getQueryExtents(), crowd_->getFilter(0),
                                                   &ref, nearest);
        if (ref) crowd_->requestMoveTarget(a.index, ref, nearest);
    }

    dtNavMesh* nav_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<Agent> agents_;
    fw::Random random_{5};
    float angle_ = 0;
    long frame_ = 0;
};

void BM_DetourCrowdFrame(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    Crowd crowd(animals, state.range(1) != 0);
    for (int i = 0; i < 60; ++i) crowd.Step();
    for (auto _ : state) crowd.Step();
    PerAnimal(state, animals);
    state.SetLabel(state.range(1) ? "dtCrowd, avoidance" : "dtCrowd, no avoidance");
}
BENCHMARK(BM_DetourCrowdFrame)
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->ArgNames({"animals", "avoidance"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
