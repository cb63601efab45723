/*
 * Tries each attached controller in turn and needs just one to accept the rumble; the camera shake
 * runs only when all of them failed.
 */
#include "desktop/ControllerHaptics.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/OrbitCameraRig.h"

namespace fw {

void ControllerHaptics::HeavyImpact() {
    CountingHaptics::HeavyImpact();
    bool rumbled = false;
    // Only controllers the window opened answer; SDL reports -1 for those without motors.
    const int devices = SDL_WasInit(SDL_INIT_GAMECONTROLLER) ? SDL_NumJoysticks() : 0;
    for (int i = 0; i < devices; ++i) {
        // SDL finds a controller by instance ID only if it is already open, so one the window has
        // not opened yields null.
        SDL_GameController* c = SDL_IsGameController(i)
                                    ? SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))
                                    : nullptr;
        if (c && SDL_GameControllerRumble(c, 0xB000, 0xFFFF, static_cast<Uint32>(kRumbleSeconds * 1000)) == 0)
            rumbled = true;
    }
    if (!rumbled) OrbitCameraRig::ShakeAll(engine_, kShakeMetres);
}

}  // namespace fw
