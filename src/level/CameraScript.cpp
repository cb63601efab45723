/*
 * Sets up the camera rig once, at start, by asking the level controller which wolf is in play, so
 * the controller must know it by then. A failed lookup is logged and ends the set-up.
 */
#include "level/CameraScript.h"

#include "campaign/Wolves.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/Gamemanager.h"

void CameraScript::Start() {
    Gamemanager* gm = Gamemanager::instance.Get();
    fw::OrbitCameraRig* rig = camera.Get();
    if (!gm || !rig) {
        fw::Log::Debug("CameraScript: no level controller or camera rig");
        return;
    }
    const int wolf = gm->WolfInPlay();
    if (wolf < 0 || static_cast<std::size_t>(wolf) >= gm->playerwolf.size()) {
        fw::Log::Debug("CameraScript: no wolf " + std::to_string(wolf));
        return;
    }
    rig->follow = gm->playerwolf[static_cast<std::size_t>(wolf)];
    fw::Object* aim = engine().FindWithTag("aim");
    // The rig already follows the wolf here; its look target and radius stay unchanged.
    if (!aim) {
        fw::Log::Debug("CameraScript: no object tagged aim");
        return;
    }
    rig->lookAt = aim->GetHandle();
    rig->orbit(fw::OrbitCameraRig::Middle).radius = fw::campaign::WolfOf(wolf).orbitRadius;
}
