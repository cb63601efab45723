#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"

namespace fw::scenes {

void RegisterAll(Engine& engine) { engine.RegisterScene("demo", BuildDemoScene); }

const char* FirstScene() { return "demo"; }

}  // namespace fw::scenes
