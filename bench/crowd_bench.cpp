// The hunt's wildlife frame beside Detour's own crowd (dtCrowd), measured in the same run. A herd of 10,
// 100 or 1,000 animals on the busiest level's walkable mesh (the one the build bakes), half of them wild
// and chasing a wolf that circles the middle, half wandering; beside it two dtCrowds on a copy of the same
// mesh, one steering its agents round one another and keeping them apart (which ours do not) and one not.
// Their agents start where the animals start and are sent wherever the animals are sent: a new goal at
// once, a moving one (the wolf) again whenever it has moved a metre from where the agent was last sent.
// Each timed frame steps the hunt, then each crowd (with the sends it has to make); the report gives the
// time of each per agent and frame, and the hunt's as a multiple of each crowd's. A hunt frame also runs
// the animals' behaviour, bodies and animation, which a crowd has none of.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "campaign/LevelTable.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "support/Hunt.h"

namespace {

using bench::kDt;
using Clock = std::chrono::steady_clock;

constexpr int kBusiestLevel = fw::campaign::kLevelCount - 1;
constexpr float kResend = 1;  // metres a goal moves before an agent is sent to it again

struct Send {
    int agent;
    fw::Vec3 to;
};

// A dtCrowd over a copy of `mesh`, one agent at each of `starts`, as fast as the animals.
class Crowd {
public:
    Crowd(const fw::NavMesh& mesh, const std::vector<fw::Vec3>& starts, bool avoidance) {
        const std::vector<unsigned char> tile = mesh.Tile();
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (data) std::copy(tile.begin(), tile.end(), data);
        nav_ = dtAllocNavMesh();
        if (!data || !nav_ ||
            dtStatusFailed(nav_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
            dtFree(data);  // a mesh that refused the tile has not taken it
            dtFreeNavMesh(nav_);
            nav_ = nullptr;
            return;
        }
        crowd_ = dtAllocCrowd();
        const fw::NavMeshSettings& s = mesh.settings();
        crowd_->init(static_cast<int>(starts.size()), s.agentRadius, nav_);
        dtCrowdAgentParams p{};
        p.radius = s.agentRadius;
        p.height = s.agentHeight;
        p.maxAcceleration = 8;
        p.maxSpeed = 3;  // the animals' walk and chase
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        p.separationWeight = 2;
        for (const fw::Vec3& at : starts) {
            const float pos[3] = {at.x, at.y, at.z};
            if (crowd_->addAgent(pos, &p) >= 0) ++agents_;
        }
    }
    ~Crowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMesh(nav_);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Every start took an agent.
    bool complete(std::size_t starts) const { return crowd_ && static_cast<std::size_t>(agents_) == starts; }

    void Step(const std::vector<Send>& sends) {
        for (const Send& s : sends) {
            const float point[3] = {s.to.x, s.to.y, s.to.z};
            dtPolyRef ref = 0;
            float nearest[3];
            crowd_->getNavMeshQuery()->findNearestPoly(point, crowd_->getQueryExtents(), crowd_->getFilter(0),
                                                       &ref, nearest);
            if (ref)
                crowd_->requestMoveTarget(s.agent, ref, nearest);
            else
                ++unplaced_;
        }
        crowd_->update(kDt, nullptr);
    }

    // Goals that were off the mesh for Detour.
    int unplaced() const { return unplaced_; }
    // Share of the agents walking toward a goal they have a path to.
    double walking() {
        int n = 0;
        for (int i = 0; i < agents_; ++i) {
            const dtCrowdAgent* a = crowd_->getAgent(i);
            n += a->active && a->state == DT_CROWDAGENT_STATE_WALKING &&
                 a->targetState == DT_CROWDAGENT_TARGET_VALID;
        }
        return agents_ ? static_cast<double>(n) / agents_ : 0;
    }

private:
    dtNavMesh* nav_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int agents_ = 0;
    int unplaced_ = 0;
};

// Where the herd's agents are sent, as the crowds' agents are to be sent after them.
class Goals {
public:
    explicit Goals(const std::vector<fw::ObjectHandle>& herd) {
        for (const fw::ObjectHandle& h : herd) {
            auto* agent = h->GetComponent<fw::NavMeshAgent>();
            agents_.push_back(agent->HandleTo<fw::NavMeshAgent>());
            starts.push_back(h->position());
        }
        sent_.assign(herd.size(), {});
        ever_.assign(herd.size(), false);
    }

    std::vector<fw::Vec3> starts;

    // The sends this frame's goals call for, after a hunt frame.
    const std::vector<Send>& Changes() {
        sends_.clear();
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            const fw::NavMeshAgent* agent = agents_[i].Get();
            if (!agent || agent->pathPending() || agent->pathStatus() == fw::NavPathStatus::Invalid) continue;
            const fw::Vec3 to = agent->destination();
            if (ever_[i] && fw::Distance(to, sent_[i]) < kResend) continue;
            ever_[i] = true;
            sent_[i] = to;
            sends_.push_back({static_cast<int>(i), to});
        }
        return sends_;
    }

private:
    std::vector<fw::Handle<fw::NavMeshAgent>> agents_;
    std::vector<fw::Vec3> sent_;
    std::vector<bool> ever_;
    std::vector<Send> sends_;
};

void BM_HuntBesideCrowd(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    bench::Hunt hunt(kBusiestLevel);
    Goals goals(hunt.Herd(animals));
    Crowd plain(hunt.mesh(), goals.starts, false);
    Crowd avoiding(hunt.mesh(), goals.starts, true);
    if (!plain.complete(goals.starts.size()) || !avoiding.complete(goals.starts.size())) {
        state.SkipWithError("dtCrowd took the mesh or some of the animals' starts badly");
        return;
    }
    const auto frame = [&] {
        hunt.engine.Step(kDt);
        const std::vector<Send>& sends = goals.Changes();
        plain.Step(sends);
        avoiding.Step(sends);
    };
    for (int i = 0; i < 60; ++i) frame();
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    double hunted = 0, crowded = 0, avoided = 0, sent = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        hunt.engine.Step(kDt);
        const auto t1 = Clock::now();
        const std::vector<Send>& sends = goals.Changes();
        const auto t2 = Clock::now();
        plain.Step(sends);
        const auto t3 = Clock::now();
        avoiding.Step(sends);
        const auto t4 = Clock::now();
        hunted += seconds(t0, t1);
        crowded += seconds(t2, t3);
        avoided += seconds(t3, t4);
        sent += static_cast<double>(sends.size());
        state.SetIterationTime(seconds(t0, t1));
    }
    const double agentSteps = static_cast<double>(state.iterations()) * animals;
    state.counters["animals"] = animals;
    state.counters["hunt_us"] = hunted * 1e6 / agentSteps;
    state.counters["crowd_us"] = crowded * 1e6 / agentSteps;
    state.counters["avoid_us"] = avoided * 1e6 / agentSteps;
    state.counters["x_crowd"] = hunted / crowded;
    state.counters["x_avoid"] = hunted / avoided;
    state.counters["sends"] = sent / static_cast<double>(state.iterations());
    state.counters["walking"] = std::min(plain.walking(), avoiding.walking());
    state.SetLabel(std::string(hunt.mesh().baked() ? "baked" : "built") + " mesh of level " +
                   std::to_string(kBusiestLevel + 1) + ", " + std::to_string(hunt.mesh().polygonCount()) +
                   " polygons");
    if (plain.unplaced() + avoiding.unplaced() > 0)
        state.SkipWithError("goals of the animals off the mesh for Detour");
}
BENCHMARK(BM_HuntBesideCrowd)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("animals")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
