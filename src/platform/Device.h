// Device and application state that a window, the headless runner or a test sets.
#pragma once

#include <string>

namespace fw {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct DeviceState {
    int systemMemoryMB = 4096;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    int qualityLevel = 2;       // quality preset index, 0 (lowest) to 3
    int targetFrameRate = -1;   // -1: the platform's default
    int vSyncCount = 1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullScreen = false;
    int sleepTimeout = -2;      // -1: never sleep, -2: system setting
    std::string skyMaterial;    // the active scene's sky
};

}  // namespace fw
