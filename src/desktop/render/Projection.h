// The matrices of a frame: the eye of the active camera (view and perspective projection, GL's clip
// space with depth -1..1) and the sun's orthographic view for the shadow map. World space: y up; an
// object looks along its local +z.
#pragma once

#include "engine/Mat4.h"
#include "engine/Math.h"

namespace fw {

class Engine;
class Camera;
class Object;

// World to view space for an eye at `eye` whose axes are `right`, `up` and `forward`. View space looks
// down -z, as GL's projections expect.
Mat4 ViewMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward);
Mat4 Perspective(float verticalFovDeg, float aspect, float nearClip, float farClip);
Mat4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);
// Local to world of an object, from its world position, rotation and scale.
Mat4 WorldMatrix(const Object& object);

struct Eye {
    Vec3 position;
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float fovDeg = 60, nearClip = 0.1f, farClip = 1000, aspect = 16.0f / 9;
    Vec3 focus;  // what the view is about (the followed wolf), where the shadow map is centred
    Mat4 view, projection, viewProjection;

    static Eye Through(const Object& object, const Camera& camera, float aspect);
    // Looks at the origin from above and behind, for scenes that have no camera.
    static Eye Overview(float aspect);
    void Finish();  // fills the matrices from the fields
};

// Through the window's camera (ActiveCamera), or the overview when the scene has none.
Eye EyeOf(const Engine& engine, float aspect);

// Clip-space point of world `p` through `m` (x, y, z divided by w); false behind the eye.
bool ProjectPoint(const Mat4& m, Vec3 p, Vec3& ndc);

}  // namespace fw
