// Third-person camera rig: the camera circles `follow` on one of three stacked orbits and looks at
// `lookAt` (or at `follow` when none is set). `verticalAxis` 0..1 picks the orbit height: 0 the
// bottom, 0.5 the middle, 1 the top, blended in between. Runs in the late phase, after the target moved.
//
// The player orbits it with the frame's look action (engine().input): x turns around the target, y moves
// `verticalAxis` (raising the view lowers the camera). Out of the box the rig is rigid, behind the
// target's heading; the feel fields soften it:
//   damping               seconds in which the view covers about two thirds of a change (0: at once)
//   maxTurnDegPerSecond   the fastest the view turns, so a sharp turn of the target does not whip it
//   recenterDegPerSecond  0: the view keeps behind the heading (the player's orbit an offset from it);
//                         above 0 it stays where it was turned and swings back behind a moving target
//                         at this rate, `recenterDelay` seconds after the player last orbited. It never
//                         turns while the move action is held (the wolf steers in the view as it was),
//                         and settles behind a target the player steered `recenterDelay` after letting go
// The camera keeps its sphere (`cameraRadius`, wider than the near plane's corners) out of what is solid
// between the aim point and where it would be: colliders that are not triggers and not the target's own,
// the level's solid props (SolidVolumes) and the ground pull it in (at once; it eases back out). What
// still stands in the way of the view is faded, as is anything within `nearFadeDistance` of the lens:
// renderers' alpha (MeshRenderer and SkinnedMeshRenderer tint, ShapeRenderer colour) and see-through
// props' copies (InstancedMesh::SetFade) drop to `occluderAlpha`, and come back when they no longer
// stand there. Shake() jolts the view, decaying.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/physics/Physics.h"

namespace fw {

class InstancedMesh;

class OrbitCameraRig : public Listed<OrbitCameraRig> {
public:
    enum OrbitIndex { Top = 0, Middle = 1, Bottom = 2 };
    struct Orbit {
        float height;  // metres above the follow target
        float radius;  // metres from the follow target, horizontally
    };

    ObjectHandle follow;
    ObjectHandle lookAt;
    std::array<Orbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};
    float verticalAxis = 0.5f;  // 0..1
    float yawDeg = 0;           // around the follow target, relative to its heading

    bool readsInput = true;
    float pitchDegreesPerAxis = 90;  // degrees of look that move verticalAxis across its whole range
    float damping = 0;
    float maxTurnDegPerSecond = 0;  // 0: no limit
    float recenterDegPerSecond = 0;
    float recenterDelay = 1.5f;

    bool avoidObstacles = true;
    float cameraRadius = 0.25f;  // kept clear of an obstacle
    float bodyMargin = 0.2f;  // more room from colliders: a body may still move this frame after the camera
    static constexpr float kWedged = 0.5f;  // metres: a body nearer the aim point than this is looked through
    float minDistance = 0.15f;  // from the aim point, however close the obstacle: the view keeps a direction
    float nearFadeDistance = 2.0f;                // metres from the lens within which anything fades
    static constexpr float kCarcassReach = 1.2f;  // metres from a switched-off body's place to its far end
    std::uint32_t obstacleLayers = kDefaultRaycastLayers;
    bool fadeOccluders = true;
    float occluderAlpha = 0.3f;
    float fadeSeconds = 0.2f;  // to fade out or back in

    Orbit& orbit(OrbitIndex i) { return orbits[static_cast<std::size_t>(i)]; }
    // The height and radius that `verticalAxis` selects.
    Orbit Current() const;
    // The camera's heading now, degrees (as Quat::YawDeg).
    float viewYawDeg() const { return yaw_; }
    // How far the camera stands from the aim point now, metres.
    float viewDistance() const { return distance_; }

    // Metres the camera is thrown about on top of its orbit; falls away in real time, so a hit-stop
    // shakes too.
    float shake = 0;
    static constexpr float kShakeFalloff = 9;  // per real second

    void Shake(float metres) { shake = std::max(shake, metres); }
    // Shakes every enabled rig of `engine`.
    static void ShakeAll(Engine& engine, float metres);

    // Whether the camera's sphere at `eye` would lie in something solid (a body, a solid prop, the ground).
    bool Blocked(Vec3 eye) const;
    // What the view from `eye` to `pivot` fades: renderers of colliders, and copies of see-through props.
    void Occluders(Vec3 pivot, Vec3 eye, std::vector<Component*>& renderers,
                   std::vector<std::pair<InstancedMesh*, std::uint32_t>>& copies) const;

    void LateUpdate() override;
    void OnDisabled() override;

private:
    struct Faded {
        Handle<Component> renderer;
        float baseAlpha;
        float fade;  // 1 clear .. occluderAlpha
        bool occluding;
    };
    struct FadedCopy {
        Handle<InstancedMesh> mesh;
        std::uint32_t instance;
        float fade;
        bool occluding;
    };
    bool Ours(const Object& o) const;  // the target's own
    Vec3 Pivot(const Object& target) const;
    float Avoid(Vec3 pivot, Vec3 direction, float distance);
    // `at`, or nearer when the camera there would stand in a body the view looks through.
    float ClearOfNearBodies(Vec3 pivot, Vec3 direction, float at) const;
    void Fade(Vec3 pivot, Vec3 eye, float dt);
    void RestoreFaded();

    bool placed_ = false;
    float yaw_ = 0, desiredYaw_ = 0, offset_ = 0;
    float axis_ = 0.5f;
    float distance_ = 0;
    float sinceLook_ = 1e9f;
    float sinceMove_ = 1e9f;
    bool steered_ = false;
    Vec3 lastTarget_;
    std::vector<Faded> faded_;
    std::vector<FadedCopy> fadedCopies_;
    std::vector<WorldShape> nearBodies_;  // bodies by the aim point, looked through
};

}  // namespace fw
