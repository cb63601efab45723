// The eye the desktop renderer draws through: a perspective projection of the active camera onto the
// window. View space: x right, y up, z along the camera's forward axis (metres). Screen space: window
// pixels, origin at the top left, y down.
#pragma once

#include "engine/Math.h"

namespace fw {

class Engine;
class Object;
class Camera;

struct CameraView {
    Vec3 eye;
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float focal = 1;  // pixels per metre of view-space x or y at depth 1
    float nearClip = 0.1f;
    float farClip = 1000;
    float width = 1280;  // window pixels
    float height = 720;

    Vec3 ToView(Vec3 world) const {
        Vec3 d = world - eye;
        return {Dot(d, right), Dot(d, up), Dot(d, forward)};
    }
    // `view.z` must be positive (in front of the eye).
    Vec2 Project(Vec3 view) const {
        return {width * 0.5f + view.x / view.z * focal, height * 0.5f - view.y / view.z * focal};
    }
    // False for a point behind the near plane.
    bool ToScreen(Vec3 world, Vec2& out) const;
    // Window pixels that one metre spans at view depth `z`.
    float PixelsPerMetre(float z) const { return focal / z; }

    static CameraView Through(const Object& eye, const Camera& camera, float width, float height);
    // Looks at the origin from above and behind, for scenes that have no camera.
    static CameraView Overview(float width, float height);
};

// The camera the window draws through: the enabled one (in an active object) tagged "MainCamera", else
// the first enabled camera; null when there is none. Reads the cameras' registry.
const Camera* ActiveCamera(const Engine& engine);
CameraView ViewOf(const Engine& engine, float width, float height);

}  // namespace fw
