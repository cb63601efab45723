/*
 * Works out which camera a picture is seen through and turns it into an eye point, three axes and
 * a focal length in pixels. ViewOf asks ActiveCamera for the camera and passes it to Through, or
 * falls back to the fixed Overview when there is none. ToScreen then maps world points with the
 * finished view.
 */
#include "desktop/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace fw {
namespace {

float FocalFor(float fieldOfViewDeg, float height) {
    // The clamp keeps the half angle below 90 degrees and above 0, where the tangent would blow up
    // or vanish. A 60 degree view 1080 pixels high gives a focal length of about 935.
    float fov = std::clamp(fieldOfViewDeg, 1.0f, 179.0f) * kDeg2Rad;
    return height * 0.5f / std::tan(fov * 0.5f);
}

}  // namespace

bool CameraView::ToScreen(Vec3 world, Vec2& out) const {
    Vec3 v = ToView(world);
    // Nearer points and those behind the eye leave out unchanged, so read it only after a true
    // result. The far plane is not tested here.
    if (v.z < nearClip) return false;
    out = Project(v);
    return true;
}

CameraView CameraView::Through(const Object& eye, const Camera& camera, float width, float height) {
    CameraView v;
    Quat r = eye.rotation();
    v.eye = eye.position();
    v.right = r * Vec3{1, 0, 0};
    v.up = r * Vec3{0, 1, 0};
    v.forward = r * Vec3{0, 0, 1};
    v.nearClip = std::max(camera.nearClip, 0.01f);
    // Keeps the range from being empty or reversed: near and far both 0 become 0.01 and 0.02.
    v.farClip = std::max(camera.farClip, v.nearClip * 2);
    v.width = width;
    v.height = height;
    v.focal = FocalFor(camera.fieldOfViewDeg, height);
    return v;
}

CameraView CameraView::Overview(float width, float height) {
    CameraView v;
    v.eye = {0, 12, -18};
    // Looks from 12 up and 18 back towards the world's origin.
    Quat r = Quat::LookRotation(Vec3{0, 0, 0} - v.eye);
    v.right = r * Vec3{1, 0, 0};
    v.up = r * Vec3{0, 1, 0};
    v.forward = r * Vec3{0, 0, 1};
    v.width = width;
    v.height = height;
    v.focal = FocalFor(60, height);
    return v;
}

const Camera* ActiveCamera(const Engine& engine) {
    // The usual scene has one camera, or one tagged: no walk. With more, hierarchy order decides.
    const auto& cameras = engine.registries.Of<Camera>();
    const Camera* tagged = nullptr;
    int taggedCount = 0;
    for (const Camera* c : cameras)
        if (c->object().tag == "MainCamera") tagged = c, ++taggedCount;
    if (taggedCount == 1) return tagged;
    if (taggedCount == 0 && cameras.size() <= 1) return cameras.size() ? cameras.items()[0] : nullptr;
    // With several tagged cameras, the first active one wins; if none is active, the walk below
    // accepts an active camera with any tag.
    for (Object* o : engine.FindAllWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    for (auto& root : engine.roots())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

CameraView ViewOf(const Engine& engine, float width, float height) {
    const Camera* c = ActiveCamera(engine);
    return c ? CameraView::Through(c->object(), *c, width, height) : CameraView::Overview(width, height);
}

}  // namespace fw
