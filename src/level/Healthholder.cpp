/*
 * Keeps its object turned the same way as the main camera, which Start looks up once by tag;
 * without a camera LateUpdate does nothing.
 */
#include "level/Healthholder.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/WorldCanvas.h"

void Healthholder::Start() {
    fw::Object* eye = engine().FindWithTag("MainCamera");
    fw::Camera* cam = eye ? eye->GetComponent<fw::Camera>() : nullptr;
    if (!cam) {
        fw::Log::Debug("Healthholder: no camera tagged MainCamera");
        return;
    }
    _camera = cam->HandleTo<fw::Camera>();
    if (auto* canvas = GetComponent<fw::WorldCanvas>()) canvas->worldCamera = _camera;
}

void Healthholder::LateUpdate() {
    if (!engine().device.drawn) return;  // the bar's turn is only ever looked at
    const fw::Camera* cam = _camera.Get();
    if (!cam) return;
    const fw::Object& eye = cam->object();
    // Uses the camera's directions, not its position, so bars at the screen edges stay parallel to
    // the view.
    object().SetRotation(fw::Quat::LookRotation(eye.forward(), eye.up()));
}
