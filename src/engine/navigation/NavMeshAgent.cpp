/*
 * Walks an object along a path over the current mesh. SetDestination only stores the target and
 * raises pending_; the next LateUpdate turns it into corners_ through ComputePath, then Move
 * spends that frame's distance on them. Corners are erased as they are reached, so an empty
 * corners_ means there is no path left to follow.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/world/TerrainSurface.h"

namespace fw {

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled() || !NavMeshSurface::Current()) {
        Log::Debug(object().name + ": SetDestination on an agent that is inactive or has no mesh");
        return false;
    }
    destination_ = target;
    pending_ = true;
    return true;
}

// Leaves destination_ and isStopped as they were, so a stopped agent stays stopped after a reset
// or a warp.
void NavMeshAgent::ResetPath() {
    corners_.clear();
    pending_ = false;
    status_ = NavPathStatus::Invalid;
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavMesh* mesh = NavMeshSurface::Current();
    Vec3 onMesh;
    if (!mesh || !mesh->Project(position, &onMesh)) return false;
    onMesh.y = TerrainSurface::GroundHeight(onMesh.x, onMesh.z, onMesh.y);
    object().SetPosition(onMesh);
    ResetPath();
    return true;
}

// While a new destination is pending this still measures the old path, since corners_ is replaced
// only in ComputePath.
float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0;
    float total = Distance(object().position(), corners_.front());
    for (std::size_t i = 1; i < corners_.size(); ++i) total += Distance(corners_[i - 1], corners_[i]);
    return total;
}

void NavMeshAgent::OnDisabled() { ResetPath(); }

void NavMeshAgent::LateUpdate() {
    NavMesh* mesh = NavMeshSurface::Current();
    if (!mesh) return;
    // Runs even while isStopped, so a stopped agent still gets its path and status.
    if (pending_) ComputePath(*mesh);
    if (!isStopped && !corners_.empty()) Move(*mesh, engine().time.deltaTime);
}

void NavMeshAgent::ComputePath(NavMesh& mesh) {
    pending_ = false;
    NavPath path;
    status_ = mesh.CalculatePath(object().position(), destination_, &path);
    corners_.clear();
    if (status_ == NavPathStatus::Invalid) {
        Log::Debug(object().name + ": no path to the destination");
        return;
    }
    // For a partial path this is where the path ends, not the target that was asked for.
    destination_ = path.corners.back();
    // The first corner is where the agent stands.
    corners_.assign(path.corners.begin() + 1, path.corners.end());
}

void NavMeshAgent::Move(NavMesh& mesh, float dt) {
    Vec3 from = object().position();
    Vec3 at = from;
    float step = speed * dt;
    std::size_t reached = 0;
    // One step may pass several corners: with step 0.5 and corners 0.2 and then 1.0 apart, the
    // first is reached and the remaining 0.3 goes toward the second.
    while (reached < corners_.size() && step > 0) {
        float d = Distance(at, corners_[reached]);
        if (d <= step) {
            at = corners_[reached++];
            step -= d;
        } else {
            at = MoveTowards(at, corners_[reached], step);
            step = 0;
        }
    }
    corners_.erase(corners_.begin(), corners_.begin() + static_cast<std::ptrdiff_t>(reached));
    if (at == from) return;  // no step this frame (time stands still): nothing to place on the mesh
    Vec3 onMesh;
    if (mesh.Project(at, &onMesh)) at = onMesh;
    at.y = TerrainSurface::GroundHeight(at.x, at.z, at.y);  // the mesh only approximates the ground
    object().SetPosition(at);

    Vec3 heading = at - from;
    heading.y = 0;
    // Without horizontal motion (under about 0.01 mm) there is no direction to face, so the
    // rotation is kept.
    if (heading.SqrLength() > 1e-10f)
        object().SetRotation(
            RotateTowards(object().rotation(), Quat::LookRotation(heading), angularSpeed * dt));
}

}  // namespace fw
