// An agent that walks its object over the current navigation mesh (NavMeshSurface::Current).
// A new destination's path is computed at the end of the frame it was set in, so `pathPending` reads
// true until the next frame, as in mainstream engines. The agent then follows the path's corners at
// `speed`, keeps its object on the mesh surface, and turns its facing toward its motion at
// `angularSpeed`. Agents do not avoid each other.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/navigation/NavMesh.h"

namespace fw {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;        // metres per second
    float angularSpeed = 120;  // degrees per second
    bool isStopped = false;    // keeps the path but stands still

    // False (with a debug line) when the agent is disabled or inactive, or there is no mesh.
    bool SetDestination(Vec3 target);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    // Puts the object on the mesh at `position` (nearest point) and drops the path.
    bool Warp(Vec3 position);

    Vec3 destination() const { return destination_; }  // the target as placed on the mesh once computed
    bool pathPending() const { return pending_; }
    bool hasPath() const { return !corners_.empty(); }
    NavPathStatus pathStatus() const { return status_; }
    // Metres left along the path; 0 without one.
    float remainingDistance() const;

    void LateUpdate() override;
    void OnDisabled() override;

private:
    void ComputePath(NavMesh& mesh);
    void Move(NavMesh& mesh, float dt);

    Vec3 destination_;
    bool pending_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<Vec3> corners_;  // still ahead, next first
};

}  // namespace fw
