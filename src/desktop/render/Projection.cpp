/*
 * Builds the matrices that turn object space into world, view and clip space, and the eye a frame
 * is seen through. EyeOf picks that eye: Eye::Through for the active camera, Eye::Overview when
 * there is none. Both fill the pose and lens fields first and then call Finish, which derives the
 * matrices from them, so a field changed later needs another Finish.
 */
#include "desktop/render/Projection.h"

#include <algorithm>
#include <cmath>

#include "desktop/CameraView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/OrbitCameraRig.h"

namespace fw {

// Each axis is a row, so a point's view coordinates are its dot products with the axes, less those
// of the eye. The third row is `back`, which puts points ahead of the eye at negative z and
// mirrors the left-handed world.
Mat4 ViewMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 v;
    const Vec3 back = -forward;
    const Vec3 rows[3] = {right, up, back};
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = rows[r].x;
        v.at(r, 1) = rows[r].y;
        v.at(r, 2) = rows[r].z;
        v.at(r, 3) = -Dot(rows[r], eye);
    }
    return v;
}

// With near 1 and far 3 the depth terms are -2 and -3: view z -1 gives -1 / 1 = -1, and z -3 gives
// 3 / 3 = 1. The clamp keeps the tangent finite and above zero.
Mat4 Perspective(float verticalFovDeg, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(std::clamp(verticalFovDeg, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m.fill(0);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    p.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    // Makes w the distance ahead of the eye, which ProjectPoint tests and divides by.
    p.at(3, 2) = -1;
    return p;
}

// Maps the box to -1..1 on each axis with w left at 1; opposite sides must differ, as their
// difference is a divisor.
Mat4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    Mat4 o;
    o.at(0, 0) = 2 / (right - left);
    o.at(1, 1) = 2 / (top - bottom);
    o.at(2, 2) = -2 / (farClip - nearClip);
    o.at(0, 3) = -(right + left) / (right - left);
    o.at(1, 3) = -(top + bottom) / (top - bottom);
    o.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return o;
}

Mat4 WorldMatrix(const Object& object) {
    return Mat4::TRS(object.position(), object.rotation(), object.lossyScale());
}

void Eye::Finish() {
    view = ViewMatrix(position, right, up, forward);
    projection = Perspective(fovDeg, aspect, nearClip, farClip);
    viewProjection = projection * view;
}

Eye Eye::Through(const Object& object, const Camera& camera, float aspect) {
    Eye e;
    const Quat r = object.rotation();
    e.position = object.position();
    e.right = r * Vec3{1, 0, 0};
    e.up = r * Vec3{0, 1, 0};
    e.forward = r * Vec3{0, 0, 1};
    e.fovDeg = camera.fieldOfViewDeg;
    e.nearClip = std::max(camera.nearClip, 0.01f);
    // Far stays at least twice near, so Perspective never divides by zero.
    e.farClip = std::max(camera.farClip, e.nearClip * 2);
    e.aspect = aspect;
    // A third-person rig says what the view is about; otherwise a point a little ahead of the eye.
    e.focus = e.position + e.forward * 8.0f;
    if (auto* rig = object.GetComponent<OrbitCameraRig>()) {
        if (Object* target = rig->lookAt.Get() ? rig->lookAt.Get() : rig->follow.Get())
            e.focus = target->position();
    }
    e.Finish();
    return e;
}

Eye Eye::Overview(float aspect) {
    Eye e;
    e.position = {0, 12, -18};
    const Quat r = Quat::LookRotation(Vec3{0, 0, 0} - e.position);
    e.right = r * Vec3{1, 0, 0};
    e.up = r * Vec3{0, 1, 0};
    e.forward = r * Vec3{0, 0, 1};
    e.aspect = aspect;
    e.focus = {};
    e.Finish();
    return e;
}

Eye EyeOf(const Engine& engine, float aspect) {
    const Camera* c = ActiveCamera(engine);
    return c ? Eye::Through(c->object(), *c, aspect) : Eye::Overview(aspect);
}

// Leaves `ndc` untouched when it returns false. Points off screen still return true, with
// coordinates outside -1..1.
bool ProjectPoint(const Mat4& m, Vec3 p, Vec3& ndc) {
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    if (w <= 1e-6f) return false;
    ndc = {x / w, y / w, z / w};
    return true;
}

}  // namespace fw
