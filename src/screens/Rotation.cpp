#include "screens/Rotation.h"

#include "engine/Engine.h"
#include "engine/Object.h"

void Rotation::Update() {
    fw::TouchInput& touches = fw::Touches();
    fw::Object& model = object();
    if (touches.touchCount() == 0) {
        const float dt = engine().time.deltaTime * speed;
        model.localRotation =
            model.localRotation * fw::Quat::Euler(rotation.x * dt, rotation.y * dt, rotation.z * dt);
        return;
    }
    touch = touches.GetTouch(0);
    if (touch.phase != fw::TouchPhase::Moved) return;
    // Dragging right turns the model the other way, as if pushing its near side.
    rotaionY = fw::Quat::AngleAxis(-(touch.deltaPosition.x * rotaionTouchSpeed), {0, 1, 0});
    model.SetRotation(rotaionY * model.rotation());
}
